// The passage-wide upgrade button: refresh, hold-to-repeat and the free-video upgrade.
#include "passages/upgrade_panel/UpgradeButton.h"

#include "tutorial/TutorialEvents.h"

#include "core/DoubleConverter.h"
#include "core/Saves.h"
#include "core/SoundCues.h"
#include "economy/ContinentComponent.h"
#include "economy/PurchaseGuards.h"
#include "passages/PassageComponent.h"
#include "passages/PassageTransportUpgradesData.h"
#include "platform/audio/audio.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/ADSPlaceIds.h"
#include "services/AdvertisingManager.h"

#include <cstring>
#include <string_view>

using Modules::Saves::Saves;

namespace {
// Runs one button for one upgrade line of a passage. Initialize binds the line and its passage,
// and UpdateData copies level, price and affordability into fields that the drawing methods read.
// A press calls Upgrade at once and Update repeats it while the hold lasts; a successful purchase
// comes back through the line's OnUpgraded event, which refreshes those fields. On the video face
// Upgrade shows a rewarded video instead of charging money.
constexpr const char* TAG = "UpgradeButton";
// The face last written is remembered, so WritePrice can skip setting an unchanged text.
enum PriceFace { FACE_FREE = 0, FACE_MAX = 1, FACE_PRICE = 2 };

void Show(platform::GameObject* o, bool on) {
    if (o != nullptr && o->activeSelf() != on) o->SetActive(on);
}
} // namespace

UpgradeButton::UpgradeButton(std::string upgradeId, Parts parts, float clickInterval)
    : _upgradeId(std::move(upgradeId)), _parts(parts), _clickInterval(clickInterval) {}

bool UpgradeButton::IsBound() const {
    return _data != nullptr && PurchaseGuards::IsPassageAlive(_passage.Get());
}

// Without a passage or continent the balance counts as zero, so any line with a positive price
// reads as unaffordable.
double UpgradeButton::CurrentMoney() const {
    PassageComponent* p = _passage.Get();
    if (p == nullptr || p->Continent() == nullptr) return 0.0;
    return p->Continent()->ContinentDataController().Money();
}

void UpgradeButton::Initialize(PassageTransportUpgradesData* data,
                               const CrewMemberMechanic* mechanic, PassageComponent* passage) {
    // Binding the same line and passage again skips this block, so a hold in progress goes on.
    if (data != _data || passage != _passage.Get()) {
        // A rebind must neither keep buying nor keep listening to the old line.
        StopHold();
        if (_data != nullptr) _data->OnUpgraded.Remove(this, &UpgradeButton::OnDataUpgraded);
        if (PassageComponent* old = _passage.Get())
            old->OnDestroying.Remove(this, &UpgradeButton::OnPassageDestroying);
    }
    _data = nullptr;
    _passage.Reset();
    _mechanic = mechanic;
    // Either one missing leaves the button unbound, with its labels as they were.
    if (data == nullptr || passage == nullptr) return;
    _data = data;
    _passage = passage;
    // Removed before it is added, so a repeated bind to the same line does not run the handler
    // twice per upgrade.
    data->OnUpgraded.Remove(this, &UpgradeButton::OnDataUpgraded);
    data->OnUpgraded.Add(this, &UpgradeButton::OnDataUpgraded);
    passage->OnDestroying.Remove(this, &UpgradeButton::OnPassageDestroying);
    passage->OnDestroying.Add(this, &UpgradeButton::OnPassageDestroying);
    UpdateData();
}

void UpgradeButton::Unbind() {
    Initialize(nullptr, nullptr, nullptr);
}

void UpgradeButton::OnPassageDestroying(PassageComponent* const&) {
    Unbind();
}

void UpgradeButton::OnDataUpgraded(PassageTransportUpgradesData* const&) {
    UpdateData();
    Quavelo::TutorialEvents::OnUpgradeButton.Raise();
}

void UpgradeButton::UpdateData() {
    // Every full refresh drops the video face; the owner has to set it again afterwards if the
    // offer still stands.
    SetIsVideoUpgrade(false);
    if (_data == nullptr) return;
    _currentUpgradeLevel = _data->Upgrade.Level;
    _currentPrice = _data->Price();
    _isEnoughMoney = CurrentMoney() >= _currentPrice;
    // A save from content whose cap was lowered can sit above the cap: that is "MAX" too.
    _isMaxLevel = _currentUpgradeLevel >= _data->Settings._maxLevel;
    WriteLevel(_currentUpgradeLevel);
    // A layout may author the player-facing name; the id stands in only where it left none.
    if (_parts.nameText != nullptr && _parts.nameText->text().empty())
        _parts.nameText->SetText(_upgradeId);
    UpdateAvailability();
}

void UpgradeButton::UpdateMoney() {
    if (_data == nullptr) return;
    // Compares with the price stored by the last UpdateData, so a change of level or price needs
    // that call instead.
    _isEnoughMoney = CurrentMoney() >= _currentPrice;
    UpdateAvailability();
}

void UpgradeButton::SetIsVideoUpgrade(bool value) {
    _isVideoUpgrade = value;
    Show(_parts.freeVideoPriceRoot, value);
    Show(_parts.generalPriceRoot, !value);
    // Ends a running hold, so a finger still down from buying does not carry on into the video
    // offer.
    if (value) StopHold();
    UpdateAvailability();
}

void UpgradeButton::UpdateAvailability() {
    Show(_parts.upgradeAvailableObject, (_isEnoughMoney || _isVideoUpgrade) && !_isMaxLevel);
    if (_parts.priceFaceImage != nullptr) {
        // A line at its cap keeps the normal colour even when the balance is below its price.
        _parts.priceFaceImage->color =
            _isEnoughMoney || _isMaxLevel ? _parts.enoughMoneyColor : _parts.notEnoughMoneyColor;
    }
    WritePrice();
}

void UpgradeButton::WriteLevel(int level) {
    if (_parts.levelText == nullptr || level == _shownLevel) return;
    _shownLevel = level;
    constexpr std::string_view PREFIX = "LVL ";
    std::memcpy(_buffer.data(), PREFIX.data(), PREFIX.size());
    char* end = _buffer.data() + PREFIX.size();
    int v = level;
    char digits[12];
    int n = 0;
    if (v < 0) {
        *end++ = '-';
        v = -v;
    }
    // Digits come out lowest first and are copied back in reverse: 205 is stored as 5, 0, 2 and
    // written as "LVL 205". The do-while makes level 0 print one digit.
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n > 0) *end++ = digits[--n];
    _parts.levelText->SetText(std::string_view(_buffer.data(), end - _buffer.data()));
}

void UpgradeButton::WritePrice() {
    if (_parts.priceText == nullptr) return;
    // Free upgrades in the save take precedence over the other faces, so even a line at its cap
    // reads "FREE" while some are left.
    const int face = Saves::FreeUpgradesCount().Value() > 0 ? FACE_FREE
                     : _isMaxLevel                          ? FACE_MAX
                                                            : FACE_PRICE;
    // The price matters only on the price face: going from 100 to 150 rewrites the label there,
    // but not under "FREE" or "MAX".
    if (face == _shownPriceFace && (face != FACE_PRICE || _shownPrice == _currentPrice)) return;
    _shownPriceFace = face;
    _shownPrice = _currentPrice;
    if (face == FACE_FREE) {
        _parts.priceText->SetText("FREE");
    } else if (face == FACE_MAX) {
        _parts.priceText->SetText("MAX");
    } else {
        _buffer[0] = '$';
        _buffer[1] = ' ';
        const std::size_t n = DoubleConverter::FormatDoubleTo(
            _buffer.data() + 2, _buffer.size() - 2, _currentPrice, 100.0, false);
        _parts.priceText->SetText(std::string_view(_buffer.data(), 2 + n));
    }
}

void UpgradeButton::Upgrade() {
    if (!IsBound()) {
        StopHold();
        return;
    }
    // Reads the live level rather than the stored copy, before both the video and the paid path.
    if (_data->Upgrade.Level >= _data->Settings._maxLevel) return;
    if (_isVideoUpgrade) {
        StopHold();
        auto* ads = QuaveloAdvertising::AdvertisingManager::Instance();
        if (ads == nullptr) {
            platform::Log::Info(TAG, "no advertising manager; free upgrade not offered");
            return;
        }
        // The reward may come after a rebind or a reset: it holds only weak handles and the
        // record id, and re-checks both when it arrives.
        platform::Ref<PassageComponent> passage = _passage;
        platform::Ref<UpgradeButton> self(this);
        std::string id = _data->Settings.Id;
        ads->ShowRewardedVideo(
            [passage, self, id] {
                // A refused grant raises neither event. After a successful one the static event is
                // raised even if this button is gone, so listeners can clear the offer; only the
                // bounce needs a live button.
                if (!PurchaseGuards::GrantFreePassageWide(passage, id)) return;
                OnVideoUpgradeTaken.Raise();
                if (UpgradeButton* button = self.Get()) button->OnNeedBounce.Raise();
            },
            QuaveloAdvertising::ADSPlaceIds::FREE_UPGRADE);
        return;
    }
    ContinentComponent* continent = _passage->Continent();
    if (continent == nullptr) return;
    // The price on the label, captured before anything the purchase sets off.
    const double shown = _currentPrice;
    if (PurchaseGuards::UpgradePassageWideAtShownPrice(*continent, *_data, shown))
        OnNeedBounce.Raise();
    else if (platform::Time::frameCount() == _pressFrame)
        platform::Audio::Play(SoundCues::Error); // the press itself, not every repeat of a hold
}

void UpgradeButton::OnPointerDown(platform::ui::PointerEventData&) {
    StopHold();
    _holding = true;
    _accumulator = 0.0f;
    // Set before Upgrade, which compares it with the current frame to tell the press from a repeat
    // when choosing whether to play the error sound.
    _pressFrame = platform::Time::frameCount();
    Upgrade();
}

void UpgradeButton::OnPointerUp(platform::ui::PointerEventData&) {
    StopHold();
}

void UpgradeButton::StopHold() {
    _holding = false;
    _accumulator = 0.0f;
}

void UpgradeButton::Update() {
    if (!_holding) return;
    if (!IsBound()) {
        StopHold();
        return;
    }
    // The press frame bought already; counting starts with the next frame.
    if (platform::Time::frameCount() == _pressFrame) return;
    // Unscaled time keeps the repeat rate independent of the game's time scale.
    _accumulator += platform::Time::unscaledDeltaTime();
    if (_accumulator >= _clickInterval && !_isVideoUpgrade) {
        // Reset to zero rather than reduced by the interval, so a long frame buys once: with an
        // interval of 0.1, a frame of 0.35 seconds gives one purchase, not three.
        _accumulator = 0.0f;
        Upgrade();
    }
}

void UpgradeButton::OnDisable() {
    // Otherwise a hold cut off by hiding the button would go on buying once it is enabled again.
    StopHold();
}

void UpgradeButton::OnDestroy() {
    // Takes the handlers off the line and the passage, so neither calls into a destroyed button.
    Unbind();
}
