#pragma once
// "Composição do saldo com programa/fundos de custeio de despesas assistenciais": the
// funds the operator takes part in ("FCP") above and the ones it administers ("FCA")
// below, each part with its new, edit, delete, print and copy of the previous quarter.
#include "financial/pfcda/composicao_pfcda_quadro.h"
#include "framework/ui/kv_frm_form.h"

#include <QList>
#include <functional>

class QAction;
class QDialog;
class QTableWidget;
class QToolBar;

class TFrmComposicaoPFCDAView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmComposicaoPFCDAView(QWidget *parent = nullptr);

    // The actions and grid of a part: "FCP" or "FCA".
    struct TParte {
        QString Tipo;
        QToolBar *Barra = nullptr;
        QTableWidget *Grade = nullptr;
        QAction *Novo = nullptr, *Editar = nullptr, *Excluir = nullptr, *Imprimir = nullptr, *Copiar = nullptr;
        QList<TComposicaoPFCDALinha> Linhas;
    };
    TParte &Parte(const QString &Tipo) { return Tipo == QLatin1String("FCA") ? m_fca : m_fcp; }

    void Recarregar();

    // Runs a dialog modally (replaced by tests).
    std::function<int(QDialog &)> Executar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void montar(TParte &parte, const QString &titulo, QWidget *pai);
    void carregar(TParte &parte);
    void atualizarAcoes();
    void novo(TParte &parte);
    void editar(TParte &parte);
    void excluir(TParte &parte);
    void copiar(TParte &parte);
    void imprimir();

    QString FID_Operadora, FID_Trimestre;
    TParte m_fcp, m_fca;
    bool m_carregado = false;
};
