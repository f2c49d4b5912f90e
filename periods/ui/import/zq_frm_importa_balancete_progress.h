#pragma once
// "Importa Balancete" progress: the five steps of the trial-balance import, each
// with a picture that shows it running, done or stopped on errors, and the count
// and bar of the current step. Attached to the import engine as its observer.
#include "framework/files/kv_patterns.h"
#include "framework/ui/kv_frm_progress_base.h"

#include <array>

class QLabel;
class QProgressBar;

class TZQFrmImportaBalanceteProgress : public TKVFrmProgressBase, public IObserver {
    Q_OBJECT
public:
    explicit TZQFrmImportaBalanceteProgress(QWidget *parent = nullptr);

    // The title shown above the steps ("Validando Balancete" for a new check).
    void SetTitulo(const QString &titulo);

    void Update(TSubject *subject) override;
    bool UserCanceled() override { return UserCanceledByUser(); }

    // The picture name each step shows now.
    QString ImagemPasso(int passo) const { return m_imagens.at(static_cast<size_t>(passo - 1)); }

    static QStringList Passos();

    std::array<QLabel *, 5> imgPassos{};
    std::array<QLabel *, 5> lblPassos{};

private:
    void mostrarImagem(int passo, const QString &nome);

    int m_ultimaTag = -1;
    std::array<QString, 5> m_imagens;
    QLabel *m_lblTitulo = nullptr;
    QLabel *m_lblAtual = nullptr;
    QLabel *m_lblTotal = nullptr;
    QProgressBar *m_pbProgresso = nullptr;
};
