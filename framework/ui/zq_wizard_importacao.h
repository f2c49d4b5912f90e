#pragma once
// How the import wizards close: finishing on the page that imports runs the import
// instead, and nothing closes while it runs; finishing elsewhere closes with mrOk;
// cancelling closes with mrCancel without the checks the next page asks for.
#include <QWizard>

class TZQWizardImportacao : public QWizard {
    Q_OBJECT
public:
    void done(int result) override;

protected:
    using QWizard::QWizard;

    // The page whose "Concluir" runs Concluir.
    void SetPaginaConcluir(int id) { m_idConcluir = id; }
    // The import, run by finishing on that page.
    virtual void Concluir() = 0;
    // While the import runs the wizard does not close.
    virtual void SetExecutando(bool executando) { m_executando = executando; }
    bool Executando() const { return m_executando; }

private:
    int m_idConcluir = -1;
    bool m_executando = false;
};
