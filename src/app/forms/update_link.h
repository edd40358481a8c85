#pragma once
// The main window's background software update check: runs the schedule of
// Timer_Update (first check 60 s after the timer is first enabled, then every
// two hours) and shows the new-version link in LL_Update.
//
// The main window creates one after its LL_Update label and Timer_Update
// timer exist:   Update_Link = new TUpdateLink(LL_Update, Timer_Update, this);
// and calls Set_Update_Timer() at start and after the options dialog's OK.
#include <QObject>
#include <QPointer>

class QLabel;
class QTimer;

class TUpdateLink : public QObject {
    Q_OBJECT
public:
    static constexpr int First_Interval_Ms = 60000;
    static constexpr int Later_Interval_Ms = 7200000;

    // Sets up the label (hidden rich-text link) and the timer (disabled,
    // interval 60000 ms) and connects their handlers.
    TUpdateLink(QLabel *ll_update, QTimer *timer_update, QObject *parent = nullptr);

    // Enables the timer exactly when Enable_Internet and Enable_Update are
    // both true (an enabled timer keeps running), else disables it.
    void Set_Timer();

public slots:
    void Timer_UpdateTimer();
    void LL_UpdateLinkClick(const QString &link);

private:
    QPointer<QLabel> label_;
    QPointer<QTimer> timer_;
};

// The main window's update link, or nullptr before the main window made it.
extern TUpdateLink *Update_Link;

// Sets the main window's update timer by the options (no-op without one).
void Set_Update_Timer();
