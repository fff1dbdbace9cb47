#pragma once

#include "platform/window/Window.h"

// A check box or option button that reports the user's clicks. Its parent must reflect its notifications.
class CCheckButton final : public win::Window
{
public:
    using ClickHandler = std::function<void(bool checked)>;

    explicit CCheckButton(ClickHandler onClicked) : m_onClicked(std::move(onClicked)) {}

    void SetChecked(bool checked);

private:
    win::Result HandleMessage(const win::Message& message) override;

    ClickHandler m_onClicked;
};
