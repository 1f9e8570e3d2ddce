// Watches for modal message boxes while a test runs code that opens them,
// records what each showed and closes it with its first button. It finds
// boxes among the visible top-level windows, so a box that never became the
// active window is found too; any other modal window that stays open past the
// probe's patience is closed and fails the test, which thus ends instead of
// waiting forever in that window's event loop.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>

struct TSeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
    QMessageBox::StandardButtons standardButtons;
    QPointer<QWidget> owner; // the window the box belongs to, if any
    bool ownerVisible = false; // when the box was seen
};

class ModalBoxProbe : public QObject
{
    Q_OBJECT
public:
    explicit ModalBoxProbe(std::chrono::milliseconds patience = std::chrono::seconds(10));

    const QList<TSeenBox>& boxes() const { return FBoxes; }

private:
    void poll();

    QTimer FTimer;
    QList<TSeenBox> FBoxes;
    std::chrono::milliseconds FPatience;
    QPointer<QWidget> FOtherModal; // a modal window that is no message box
    QElapsedTimer FOtherModalOpen;
};
