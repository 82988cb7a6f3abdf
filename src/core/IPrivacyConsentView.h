// What the loading sequence's consent step needs of the consent view: a way to show it. The
// view itself is a services screen; the step only finds it by this contract, so the start-up
// steps stay below the game.
#pragma once

class IPrivacyConsentView {
public:
    virtual ~IPrivacyConsentView() = default;
    virtual void Show() = 0;
};
