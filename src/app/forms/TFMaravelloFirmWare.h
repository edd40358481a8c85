#pragma once
#include <QWidget>

// The main window: the step wizard of the edition.
class TFMaravelloFirmWare : public QWidget {
    Q_OBJECT
public:
    explicit TFMaravelloFirmWare(QWidget *parent = nullptr);
    void Set_Lang();
};

extern TFMaravelloFirmWare *FMaravelloFirmWare;
