// Shows a trip-income label on screen: while the label sums an unloading, a pooled floating
// text above the vehicle reads the running sum ("{0}$", or "CRIT!" for a critical item); on
// release the text rises and fades on its own and goes back to its pool.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "transport/TransportMoneyLabel.h"

class MoneyRecievedObject;

namespace platform {
class Template;
}

class MoneyLabelView : public platform::Component, public ITransportMoneyLabelView {
public:
    static constexpr float TEXT_HEIGHT = 0.55f;

    // The pooled floating texts, normal and critical.
    static const platform::Template& MoneyTextTemplate();
    static const platform::Template& CritTextTemplate();

    // Gives the label on `object` a view showing the normal or the critical text.
    static MoneyLabelView* Attach(platform::GameObject& object, bool crit);

    MoneyRecievedObject* Shown() const { return _shown.Get(); }

    void OnLabelStarted(const TransportMoneyLabel& label) override;
    void OnLabelChanged(const TransportMoneyLabel& label) override;
    void OnLabelReleased(const TransportMoneyLabel& label) override;
    void OnDisable() override;

private:
    const platform::Template* _text = nullptr;
    platform::Ref<MoneyRecievedObject> _shown;
    double _shownMoney = 0.0;
};
