#pragma once
// The update check made when the main window is shown, and the update wizard the
// user sees when a newer version is published. The check never raises and never
// stops the program.
#include "framework/ui/kv_frm_form.h"
#include "database/kv_app_update.h"

#include <functional>

class QLabel;
class QPushButton;
class QProgressBar;

class TKVFrmAppUpdateWizard : public TKVfrmForm {
    Q_OBJECT
public:
    TKVFrmAppUpdateWizard(const QString &versaoAtual,
                          const QString &novaVersao,
                          const QString &descriptionURL,
                          const QString &idAplicativo,
                          QWidget *parent = nullptr);

    // The folder whose files are replaced (the program's by default).
    QString ProgramFolder;

private Q_SLOTS:
    void proximo();

private:
    QString m_descriptionURL;
    QString m_id;
    QLabel *m_lblTitulo = nullptr;
    QLabel *m_lblTexto = nullptr;
    QProgressBar *m_pbTotal = nullptr;
    QPushButton *m_btnProximo = nullptr;
    QPushButton *m_btnCancelar = nullptr;
    QPushButton *m_btnConcluir = nullptr;
};

class TKVFrmAppUpdate {
public:
    TKVFrmAppUpdate();

    // The whole check: AutoUpdate, connection, the decision and, when an update is
    // due, the wizard (or, where the program's folder cannot be written, a notice).
    void Execute();

    QString IdAplicativo() const { return m_idAplicativo; }
    QString InfFileName() const { return m_infFileName; }

    // Replaced by tests.
    KVAppUpdate::TLatestVersionFetcher LatestVersion;
    std::function<bool()> InternetConnected;

private:
    QString m_idAplicativo;
    QString m_infFileName;
};
