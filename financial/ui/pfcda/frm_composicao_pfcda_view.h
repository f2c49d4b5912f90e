#pragma once
// "Composição do saldo com programa/fundos de custeio de despesas assistenciais": the
// funds the operator takes part in ("FCP") above and the ones it administers ("FCA")
// below, each part with its new, edit, delete, print and copy of the previous quarter.
#include "financial/pfcda/composicao_pfcda_quadro.h"
#include "financial/ui/secao_lista_view.h"

#include <QList>

class QToolBar;

class TFrmComposicaoPFCDAView : public TSecaoListaView {
    Q_OBJECT
public:
    explicit TFrmComposicaoPFCDAView(QWidget *parent = nullptr);

    void Recarregar() override;

protected:
    // A fund by its key (ComposicaoPFCDAID), in the part that lists it.
    bool SelecionarRegistro(const QString &chave) override;

private:
    // The actions and grid of a part: "FCP" or "FCA".
    struct TParte {
        QString Tipo;
        QToolBar *Barra = nullptr;
        QTableWidget *Grade = nullptr;
        QAction *Novo = nullptr, *Editar = nullptr, *Excluir = nullptr, *Imprimir = nullptr, *Copiar = nullptr;
        QList<TComposicaoPFCDALinha> Linhas;
    };
    void montar(TParte &parte, const QString &titulo, QWidget *pai);
    void carregar(TParte &parte);
    void atualizarAcoes();
    void novo(TParte &parte);
    void editar(TParte &parte);
    void excluir(TParte &parte);
    void copiar(TParte &parte);
    void imprimir();

    QString m_idOperadora, m_idTrimestre;
    TParte m_fcp, m_fca;
};
