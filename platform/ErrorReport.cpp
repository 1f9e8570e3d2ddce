#include "platform/ErrorReport.h"

#include "platform/Exception.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <iterator>
#include <vector>
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

ErrorBoxShower errorBoxShower = nullptr;
QPointer<QWidget> errorBoxOwner;
// Boxes open now, a box inside another's event loop included; and what waits
// for the last of them to close.
int openErrorBoxes = 0;
struct TAfterBoxes
{
    QPointer<QObject> context;
    std::function<void()> action;
};
std::vector<TAfterBoxes> afterBoxes;

// Before the application object exists (or after it is gone) Qt cannot say,
// so the system is asked.
QString programFilePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
#ifdef Q_OS_WIN
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    return QString::fromWCharArray(path, int(length));
#else
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
#endif
}

QString messageOf(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}

} // namespace

QString ApplicationTitle()
{
    return ApplicationTitleOf(programFilePath());
}

QString ApplicationTitleOf(const QString& programFilePath)
{
    QString name = QFileInfo(programFilePath).fileName();
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return name.left(1) + name.mid(1).toLower();
}

QString MessageForDisplay(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

void ShowException(const std::exception& error)
{
    const QString caption = ApplicationTitle();
    const QString text = MessageForDisplay(messageOf(error));
    ++openErrorBoxes;
    const auto closed = qScopeGuard([] {
        if (--openErrorBoxes > 0)
            return;
        for (TAfterBoxes& waiting : std::exchange(afterBoxes, {}))
            if (waiting.context)
                RunWhenNoErrorBoxIsOpen(waiting.context, std::move(waiting.action));
    });
    if (errorBoxShower) {
        errorBoxShower(caption, text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, errorBoxOwner.data());
    box.exec();
}

void RunWhenNoErrorBoxIsOpen(QObject* context, std::function<void()> action)
{
    // Asked again when the turn comes: a box may have opened meanwhile.
    QTimer::singleShot(
        0, context, [context = QPointer<QObject>(context), action = std::move(action)]() mutable {
            if (openErrorBoxes > 0)
                afterBoxes.push_back({context, std::move(action)});
            else
                action();
        });
}

void SetErrorBoxOwner(QWidget* owner)
{
    errorBoxOwner = owner;
}

ErrorBoxShower SetErrorBoxShower(ErrorBoxShower shower)
{
    return std::exchange(errorBoxShower, shower);
}

void ReportException(const std::exception& error) noexcept
{
    try {
        ShowException(error);
    } catch (...) {
        // Nothing is left to report with; the program goes on.
    }
}

void ReportUnknownException() noexcept
{
    ReportException(Exception(QStringLiteral("An unknown error occurred")));
}
