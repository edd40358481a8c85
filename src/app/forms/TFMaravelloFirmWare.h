#pragma once
#include <QWidget>

class QLabel;
class QTimer;

// The main window: the step wizard of the edition.
class TFMaravelloFirmWare : public QWidget {
    Q_OBJECT
public:
    explicit TFMaravelloFirmWare(QWidget *parent = nullptr);
    void Set_Lang();
    // Re-applies the texts of the main window and of the other forms after
    // a language change.
    void Change_Language();

    QLabel *LL_Update = nullptr;   // new-version link, hidden until a newer version is found
    QTimer *Timer_Update = nullptr; // background software update check
};

extern TFMaravelloFirmWare *FMaravelloFirmWare;
