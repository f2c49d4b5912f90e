#pragma once
// The dialog "Selecionar Competência Mensal": lists the monthly periods, filters them
// by operator and month, and selects, creates, edits or deletes one. Closes with OK
// when a period other than the current one was chosen.
#include "framework/ui/kv_frm_form.h"
#include "monthly/period/competencia_mensal_edicao.h"
#include "monthly/ui/period/competencia_mensal_edit_view.h"

#include <QList>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class TKVGridView;

class TCompetenciaMensalSelecionaView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TCompetenciaMensalSelecionaView(QWidget *parent = nullptr);

    void SetAutoInsert(bool value) { m_autoInsert = value; }
    QString GetID() const { return m_id; }
    bool GetExcluiAtual() const { return m_excluiuAtual; }

    // The rows the m_grid shows.
    const QList<TCompetenciaMensalLinha> &Linhas() const { return m_visiveis; }
    // Makes the row current.
    void SelecionarLinha(int row);

public Q_SLOTS:
    void Nova();
    void Editar();
    void Excluir();
    void Selecionar();

protected:
    void FirstShow() override;

private:
    void carregar();
    void editar(TDataAction acao, const QString &id);
    void filtrar();
    void mostrar(const QList<TCompetenciaMensalLinha> &linhas);
    int linhaAtual() const;

    QString m_id;
    bool m_excluiuAtual = false;
    bool m_autoInsert = false;
    bool m_carregando = false;
    QList<TCompetenciaMensalLinha> m_todas;
    QList<TCompetenciaMensalLinha> m_visiveis;
    QStandardItemModel *m_model = nullptr;

    QComboBox *m_cbxOperadora = nullptr;
    QRadioButton *m_rbUltimas4 = nullptr;
    QRadioButton *m_rbUltimas8 = nullptr;
    QRadioButton *m_rbTodos = nullptr;
    QRadioButton *m_rbEspecificar = nullptr;
    QComboBox *m_cbxCompetencia = nullptr;
    TKVGridView *m_grid = nullptr;
    QPushButton *m_btnNova = nullptr;
    QPushButton *m_btnEditar = nullptr;
    QPushButton *m_btnExcluir = nullptr;
    QPushButton *m_btnSelecionar = nullptr;
    QPushButton *m_btnCancelar = nullptr;
};
