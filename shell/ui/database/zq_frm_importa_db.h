#pragma once
// Wizard "Importar de outro banco de dados": the source file, the operator-and-quarter
// pairs to import, then the import with its progress.
#include "framework/files/kv_patterns.h"
#include "database/zq_importa_db.h"
#include "shell/ui/backup/zq_frm_assistente.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;

class TZQFrmImportaDB : public TZQFrmAssistente, public IObserver {
    Q_OBJECT
public:
    explicit TZQFrmImportaDB(QWidget *parent = nullptr);

    // IObserver: the engine's progress.
    void Update(TSubject *subject) override;
    bool UserCanceled() override { return false; }

protected:
    bool PodeAvancar(int page) override;
    void Concluir() override;

private:
    bool carregarPares(const QString &name);
    std::unique_ptr<TZQImportaDB> m_engine;
    QLabel *m_lblConcluir = nullptr;
    QWidget *m_progressPanel = nullptr;
    QLabel *m_varText = nullptr;
    QProgressBar *m_bar = nullptr;
    QProgressBar *m_globalBar = nullptr;
    QLineEdit *m_edtArquivo = nullptr;
    QTableWidget *m_grid = nullptr;
    QCheckBox *m_chkTodos = nullptr;
    QCheckBox *m_chkSubstituir = nullptr;
};

// The product's wizard, opened by the view router under its class name.
class TFrmImportaDB : public TZQFrmImportaDB {
    Q_OBJECT
public:
    explicit TFrmImportaDB(QWidget *parent = nullptr) : TZQFrmImportaDB(parent) {}
};
