// Watches for modal message boxes while a test runs code that opens them,
// records what each showed and closes it with its first button.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

struct TSeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;
};

class ModalBoxProbe : public QObject
{
    Q_OBJECT
public:
    ModalBoxProbe();

    const QList<TSeenBox>& boxes() const { return FBoxes; }

private:
    void poll();

    QTimer FTimer;
    QList<TSeenBox> FBoxes;
};
