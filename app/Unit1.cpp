#include "app/Unit1.h"

#include "app/CalendarLook.h"
#include "app/CalendarMenu.h"
#include "app/ClickableImage.h"
#include "app/FirstExpose.h"
#include "app/GoToDateDialog.h"
#include "app/LinkGlow.h"
#include "app/PoemLoads.h"
#include "app/PoemPlaceholder.h"
#include "app/Resources.h"
#include "app/ServiceHost.h"
#include "app/WindowPlacement.h"
#include "calendar_control/CnMonthCalendar.h"
#include "platform/ErrorReport.h"
#include "poem/PoemOfDay.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>
#include <algorithm>
#include <chrono>

QString LastAnswer;
TForm1* Form1 = nullptr;

namespace {

const QString kCalligraphyFace = QStringLiteral("华文行楷");
const QString kCalligraphyFile = QStringLiteral("华文行楷.TTF");
// Brush faces that stand in for the calligraphy face when its file is not
// beside the program: the Kai face of AR PL (Linux) or Windows' own KaiTi,
// then a Chinese serif for the rare characters the Kai face lacks. Naming
// the simplified-Chinese faces keeps Japanese glyph forms out of the poem.
const QStringList kCalligraphyStandIns
    = {QStringLiteral("AR PL UKai CN"), QStringLiteral("KaiTi"), QStringLiteral("Noto Serif CJK SC")};

constexpr QSize kClientSize(656, 477);
// How long the first load waits for the window to be on screen. A window
// manager maps a window within a frame or two; one that never does must not
// keep the poem from loading.
constexpr std::chrono::milliseconds kFirstPaintPatience {2000};
constexpr int kPanelWidth = 281;
// Aligned to the top of the panel, inside its 1-pixel bevel.
constexpr QRect kCalendarGeometry(1, 1, kPanelWidth - 2, 312);

QFont interfaceFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(11);
    return font;
}

QFont poemFont()
{
    QFont font;
    font.setFamilies({kCalligraphyFace});
    font.setPixelSize(27);
    return font;
}

QString aboutText()
{
    return QStringList {QStringLiteral(" "), QStringLiteral("请支持\"搜韵\"网"),
        QStringLiteral("Ferrowin网首发"), QString(), QStringLiteral(" ")}
        .join(QStringLiteral("\r\n"));
}

QPixmap picture(const char* name)
{
    // Read as PNG at once: left to find the format itself, Qt first loads
    // every image-format plugin to ask each whether it can read the file.
    QImageReader reader(QStringLiteral(":/dovanel/") + QLatin1String(name), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImageReader(&reader);
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
    , FPoemLoads(new PoemLoads([this](TDate day, TPoemFocus focus) { loadAndShow(day, focus); }, this))
{
    initDovanelResources();
    createComponents();
    createCalendarMenu();
    SetErrorBoxOwner(this);
    FormCreate(this);
}

TForm1::~TForm1()
{
    SetErrorBoxOwner(nullptr);
}

void TForm1::createComponents()
{
    setWindowTitle(QStringLiteral("Dovanel"));
    setWindowIcon(QIcon(picture("icon.png")));
    setFont(interfaceFont());
    resize(kClientSize);

    mmo1 = new QTextEdit(this);
    mmo1->setObjectName(QStringLiteral("mmo1"));
    mmo1->setAccessibleName(QStringLiteral("诗词"));
    mmo1->setFont(poemFont());
    mmo1->setAcceptRichText(false);
    mmo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmo1->setLineWrapMode(QTextEdit::WidgetWidth);
    mmo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mmo1->setTabChangesFocus(true);
    mmo1->setLayoutDirection(Qt::LeftToRight);
    // Every line centred, also the lines that later loads add.
    QTextOption lines = mmo1->document()->defaultTextOption();
    lines.setAlignment(Qt::AlignHCenter);
    mmo1->document()->setDefaultTextOption(lines);

    pnl1 = new QFrame(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setFrameShape(QFrame::Panel);
    pnl1->setFrameShadow(QFrame::Raised);
    pnl1->setLineWidth(1);

    // The month calendar takes the panel's top, inside the bevel; the button
    // and the pictures lie below it.
    cnmnthclndr1 = new TCnMonthCalendar(pnl1);
    cnmnthclndr1->setObjectName(QStringLiteral("cnmnthclndr1"));
    cnmnthclndr1->setGeometry(kCalendarGeometry);
    ApplyWindowCalendarLook(*cnmnthclndr1);
    cnmnthclndr1->setDate(EncodeDate(2019, 3, 29));
    // Bound after the stored date, so that making the window loads nothing.
    cnmnthclndr1->setOnChange([this](QObject* Sender) { cnmnthclndr1Change(Sender); });

    img1 = new ClickableImage(pnl1);
    img1->setObjectName(QStringLiteral("img1"));
    // Pictures have no text a screen reader could read: they are named by
    // what a click on them does or what they show.
    img1->setAccessibleName(QStringLiteral("关于 Dovanel"));
    img1->setGeometry(18, 357, 105, 105);
    img1->setScaledContents(true);
    img1->setPixmap(picture("img1.png"));
    connect(img1, &ClickableImage::clicked, this, [this] { ReportFailures([this] { img1Click(img1); }); });

    img2 = new ClickableImage(pnl1);
    img2->setObjectName(QStringLiteral("img2"));
    img2->setAccessibleName(QStringLiteral("搜韵"));
    img2->setGeometry(175, 319, 107, 154);
    img2->setScaledContents(true);
    img2->setPixmap(picture("img2.png"));
    connect(img2, &ClickableImage::clicked, this, [this] { ReportFailures([this] { btn2Click(img2); }); });

    btn2 = new QPushButton(QStringLiteral("诗句取自\"搜韵\"网 "), pnl1);
    btn2->setObjectName(QStringLiteral("btn2"));
    btn2->setGeometry(0, 311, 169, 50);
    btn2->setFlat(true);
    // Set outright: a style-sheet rule for the button would otherwise give it
    // the application's font instead of the window's.
    btn2->setFont(font());
    btn2->setFocusPolicy(Qt::StrongFocus);
    btn2->setCheckable(false);
    btn2->setAutoRepeat(false);
    btn2->setAutoDefault(false);
    FGlow = new LinkGlow(btn2);
    connect(btn2, &QPushButton::clicked, this, [this] { ReportFailures([this] { btn2Click(btn2); }); });

    // btn2 reaches into the calendar's last two rows of pixels: the calendar
    // stays on top.
    cnmnthclndr1->raise();
    setTabOrder(mmo1, btn2);
    setTabOrder(btn2, cnmnthclndr1);
    layOutComponents();
}

void TForm1::layOutComponents()
{
    // pnl1 keeps its width along the left edge; mmo1 takes the rest.
    pnl1->setGeometry(0, 0, kPanelWidth, height());
    mmo1->setGeometry(kPanelWidth, 0, std::max(0, width() - kPanelWidth), height());
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutComponents();
}

QString TForm1::calligraphyFontPath()
{
    const QString folder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    return folder + QDir::separator() + kCalligraphyFile;
}

void TForm1::FormCreate(QObject* /*Sender*/)
{
    // Tried only when no face of that name is installed or registered.
    QFont::insertSubstitutions(kCalligraphyFace, kCalligraphyStandIns);
    // A missing or unreadable file is no error: the stand-ins draw the poem.
    FFontId = QFontDatabase::addApplicationFont(calligraphyFontPath());
}

void TForm1::FormShow(QObject* /*Sender*/)
{
    raise();
    FFirstShowing = TFirstShowing::CalendarLoadNext;
    const auto over = qScopeGuard([this] { FFirstShowing = TFirstShowing::Over; });
    // On any day but the stored one the calendar reports a change, which
    // loads the poem of today a first time.
    cnmnthclndr1->setDate(Now());
    if (FFirstShowing == TFirstShowing::CalendarLoadNext)
        FFirstShowing = TFirstShowing::SecondLoadDue; // the stored day: no change
    // The window is on screen already: a click or key that came during the
    // first load waits until the second has shown its poem, so that the
    // calendar and the poem end on the same day. A load asked for otherwise
    // during the first (it waits, and runs here) or here is the second.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (FFirstShowing == TFirstShowing::SecondLoadReplaced)
        return;
    FFirstShowing = TFirstShowing::Over;
    RiQiGaiBian(Now());
}

void TForm1::FormCloseQuery(QObject* /*Sender*/, bool& CanClose)
{
    if (FFontId >= 0)
        QFontDatabase::removeApplicationFont(FFontId);
    FFontId = -1;
    CanClose = true;
}

void TForm1::img1Click(QObject* /*Sender*/)
{
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), aboutText(), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TForm1::btn2Click(QObject* /*Sender*/) { }

void TForm1::cnmnthclndr1Change(QObject* /*Sender*/)
{
    // A day picked in the calendar leaves the focus where it is, so that the
    // next key steps on through the calendar.
    RiQiGaiBian(cnmnthclndr1->Date(), TPoemFocus::Keep);
}

void TForm1::actTodayExecute(QObject* /*Sender*/)
{
    cnmnthclndr1->setDate(Now());
}

void TForm1::actReloadExecute(QObject* /*Sender*/)
{
    RiQiGaiBian(cnmnthclndr1->Date(), TPoemFocus::Keep);
}

GoToDateDialog* TForm1::goToDateDialog() const
{
    return FGoToDateDialog;
}

void TForm1::actGoToDateExecute(QObject* /*Sender*/)
{
    if (FGoToDateDialog) {
        FGoToDateDialog->raise();
        FGoToDateDialog->activateWindow();
        return;
    }
    auto* dialog = new GoToDateDialog(cnmnthclndr1->Date(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    FGoToDateDialog = dialog;
    // Queued: the day is set from the event loop once the dialog is closed,
    // as the menu's actions are.
    connect(
        dialog, &GoToDateDialog::dayChosen, this,
        [this](TDate day) {
            // The keyboard goes on from the new day, as after any pick.
            cnmnthclndr1->setFocus();
            ReportFailures([this, day] { cnmnthclndr1->setDate(day); });
        },
        Qt::QueuedConnection);
    dialog->open();
}

void TForm1::RiQiGaiBian(TDate mydate, TPoemFocus focus)
{
    if (FFirstShowing == TFirstShowing::CalendarLoadNext)
        FFirstShowing = TFirstShowing::SecondLoadDue;
    else if (FFirstShowing == TFirstShowing::SecondLoadDue)
        FFirstShowing = TFirstShowing::SecondLoadReplaced;
    FPoemLoads->request(mydate, focus);
}

void TForm1::loadAndShow(TDate day, TPoemFocus focus)
{
    if (!FPoemShown)
        ShowPoemPlaceholder(*mmo1, TPoemPlaceholder::Loading);
    paintBeforeFirstLoad();
    try {
        LoadPoemOfDay(day, PoemServiceHost(), idhtp1, xmldcmnt1, *mmo1, LastAnswer, focus);
    } catch (...) {
        // A poem once shown stays: only an empty area says that loading failed.
        if (!FPoemShown)
            ShowPoemPlaceholder(*mmo1, TPoemPlaceholder::Failed);
        throw;
    }
    FPoemShown = true;
    ShowPoemPlaceholder(*mmo1, TPoemPlaceholder::None);
}

void TForm1::paintBeforeFirstLoad()
{
    if (FPaintedBeforeLoad || !isVisible())
        return;
    FPaintedBeforeLoad = true;
    // The first showing: the window, calendar on today, is on screen before
    // anything goes to the network, however long that takes.
    QWindow* window = windowHandle();
    if (window && !window->isExposed() && WaitForFirstExpose(*window, kFirstPaintPatience))
        return; // handling the expose event painted the window
    repaint();
}

void TForm1::createCalendarMenu()
{
    pmCalendar = new CalendarMenu(*cnmnthclndr1, *this);
    // Queued: a screen reader triggers an action from inside its bus call,
    // which may come while a load waits; the action runs from the event loop,
    // as a press on a cell or a navigation label does.
    connect(
        pmCalendar->todayAction(), &QAction::triggered, this,
        [this] { ReportFailures([this] { actTodayExecute(pmCalendar->todayAction()); }); },
        Qt::QueuedConnection);
    connect(
        pmCalendar->reloadAction(), &QAction::triggered, this,
        [this] { ReportFailures([this] { actReloadExecute(pmCalendar->reloadAction()); }); },
        Qt::QueuedConnection);
    connect(
        pmCalendar->goToDateAction(), &QAction::triggered, this,
        [this] { ReportFailures([this] { actGoToDateExecute(pmCalendar->goToDateAction()); }); },
        Qt::QueuedConnection);
}

void TForm1::showCentred()
{
    // The window first: a slow or silent service must not look like a
    // program that never started. Its loads follow, with the window painted.
    centreInWorkArea();
    show();
    // The network library loads while the window is being painted.
    idhtp1.Prepare();
    ReportFailures([this] { FormShow(this); });
}

void TForm1::centreInWorkArea()
{
    const QScreen* where = screen();
    if (!where)
        return;
    const QRect frame = frameGeometry();
    const QPoint frameTopLeft
        = CentredPosition(where->availableGeometry(), frame.size(), where->virtualGeometry().topLeft());
    // Placed by its client area: on X11 a move of the frame waits for the
    // window manager's report of the frame. The frame is known here only
    // where the platform knows it before the window is first shown.
    setGeometry(QRect(frameTopLeft + (geometry().topLeft() - frame.topLeft()), size()));
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool CanClose = true;
    ReportFailures([&] { FormCloseQuery(this, CanClose); });
    event->setAccepted(CanClose);
}
