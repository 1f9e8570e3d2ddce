// A clickable label as assistive tools see it: a button that a screen
// reader can press, named by its accessible name or else by its text, and
// never focusable, as the label itself never takes the focus.
#pragma once

#include <QAccessibleWidget>

class ClickableLabel;

class ClickableLabelAccessible : public QAccessibleWidget
{
public:
    explicit ClickableLabelAccessible(ClickableLabel* label);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    // Clicks the label from the event loop: what a click starts (a poem
    // load, a modal box) must not run inside the assistive tool's call.
    void doAction(const QString& actionName) override;

    // Makes every clickable label of the process answer with this interface.
    static void install();
};
