// The main window: the poem of the day in a brush face on the right, the
// month calendar, a link to the poetry service and the logo on the left.
#pragma once

#include "app/ClickableImage.h"
#include "http/HttpClient.h"
#include "platform/TDate.h"
#include "poem/PoemOfDay.h"
#include "poem/XmlDocument.h"

#include <QString>
#include <QWidget>

class LinkGlow;
class TCnMonthCalendar;
class CalendarMenu;
class PoemLoads;
class QFrame;
class QPushButton;
class QTextEdit;

// The text of the poetry service's last answer. Empty at start; emptied when
// the program ends.
extern QString LastAnswer;

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // Creates the window with all its components in their stored settings,
    // then runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Components, in the order of the stored layout. The window owns them.
    QTextEdit* mmo1;
    QFrame* pnl1;
    ClickableImage* img1;
    ClickableImage* img2;
    QPushButton* btn2;
    TCnMonthCalendar* cnmnthclndr1;
    THttpClient idhtp1;
    TXmlDocument xmldcmnt1;
    // The calendar's context menu: today, and the selected day's poem again.
    CalendarMenu* pmCalendar;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void img1Click(QObject* Sender);
    void btn2Click(QObject* Sender);
    // Loads the poem of the calendar's new day; a failure passes on to the
    // calendar, which reports it.
    void cnmnthclndr1Change(QObject* Sender);
    // The menu's "今天": selects today, which loads its poem unless today was
    // selected already.
    void actTodayExecute(QObject* Sender);
    // The menu's "重新载入" and F5: loads the selected day's poem again.
    void actReloadExecute(QObject* Sender);

    // Loads the poem of the day of mydate and shows it in mmo1, which takes
    // the focus unless told to keep it where it is. Throws on failure and
    // leaves mmo1 as it was. Asked while a load runs, it only remembers the
    // day for after that load (PoemLoads).
    void RiQiGaiBian(TDate mydate, TPoemFocus focus = TPoemFocus::Take);

    // The first showing: centres the window in the work area of its screen
    // and makes it visible, then runs FormShow, whose loads wait for the
    // window's first paint; a failure is reported, over the window, and ends
    // FormShow.
    void showCentred();

    const PoemLoads& poemLoads() const { return *FPoemLoads; }

    // The path of the calligraphy font file: beside the program file.
    static QString calligraphyFontPath();
    // The id that registering the font file gave, -1 when it was refused or
    // has been removed.
    int calligraphyFontId() const { return FFontId; }

    LinkGlow* btn2Glow() const { return FGlow; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createComponents();
    void layOutComponents();
    void centreInWorkArea();
    void createCalendarMenu();
    void loadAndShow(TDate day, TPoemFocus focus);
    void paintBeforeFirstLoad();

    // Where the first showing stands: a load asked for by anything but the
    // calendar's first change report while it runs (a day pressed through a
    // screen reader, midnight, the menu) replaces its second load, so that
    // the last poem shown is the calendar's day.
    enum class TFirstShowing { Over, CalendarLoadNext, SecondLoadDue, SecondLoadReplaced };

    LinkGlow* FGlow;
    int FFontId = -1;
    TFirstShowing FFirstShowing = TFirstShowing::Over;
    PoemLoads* FPoemLoads;
    // Until a load succeeds the poem area shows a placeholder instead.
    bool FPoemShown = false;
    bool FPaintedBeforeLoad = false;
};

// The application's main window, once made.
extern TForm1* Form1;
