#pragma once
// A plain "Processando" window with one bar, driven directly by its caller.
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

class TFrmProcessando : public QWidget {
    Q_OBJECT
public:
    explicit TFrmProcessando(QWidget *parent = nullptr);
    ~TFrmProcessando() override;

    // Brings the window in FrmProcessando to the front on each tick; off unless started.

    // The window the schema updater created (nullptr when none).
    static TFrmProcessando *FrmProcessando;

private Q_SLOTS:
    void Timer1Timer();

private:
    QLabel *m_lblAction = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QTimer *m_timer1 = nullptr;
};
