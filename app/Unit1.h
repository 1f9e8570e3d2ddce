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
    // calendar, which reports it. A change during a load (midnight's) is
    // loaded once that load has returned.
    void cnmnthclndr1Change(QObject* Sender);
    // The menu's "今天": selects today, which loads its poem unless today was
    // selected already.
    void actTodayExecute(QObject* Sender);
    // The menu's "重新载入" and F5: loads the selected day's poem again.
    void actReloadExecute(QObject* Sender);

    // Loads the poem of the day of mydate and shows it in mmo1, which takes
    // the focus unless told to keep it where it is. Throws on failure and
    // leaves mmo1 as it was.
    void RiQiGaiBian(TDate mydate, TPoemFocus focus = TPoemFocus::Take);

    // The first showing: runs FormShow (a failure is reported and ends it),
    // then centres the window in the work area of its screen and makes it
    // visible.
    void showCentred();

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
    void loadSelectedDay();
    void loadPendingDay();

    LinkGlow* FGlow;
    int FFontId = -1;
    // A load is under way; the calendar reported a change meanwhile, whose
    // poem loads once that load has returned.
    bool FLoading = false;
    bool FDayPending = false;
};

// The application's main window, once made.
extern TForm1* Form1;
