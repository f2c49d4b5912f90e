#pragma once
// What the three assistance-coverage value dialogs share: they edit the current
// record of the view's table in place, as a grid of amount editors (one row per
// payment mode, one column per care family and the total column), recalculate the
// totals as values are typed, zero the row on request, and write the row on OK.
// Each dialog gives its rows and columns in the order and with the panels of its era.
#include "entities/quadros/cobert_assist_entity.h"
#include "framework/ui/kv_frm_dialog_wh.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QGridLayout;
class QLineEdit;
class QPushButton;
class TKVMemTable;

class TFrmCoberturaAssistencialBase : public TKVfrmDialogWH {
    Q_OBJECT
public:
    // A column: the panel it belongs to, its caption and its family (empty: the totals).
    struct TColuna {
        QString Painel;
        QString Titulo;
        QString Familia;
    };
    // A row: its panel, its caption and its mode ("RP" ... "TT").
    struct TLinha {
        QString Painel;
        QString Rotulo;
        QString Modo;
    };

    // The editor of a field (any case); null when the dialog shows no such field.
    QLineEdit *Editor(const QString &Campo) const;
    // The captions of the rows shown, top to bottom, and of the columns, left to right.
    QStringList Rotulos() const;
    QStringList Titulos() const { return m_titulos; }
    // The panels shown.
    QStringList Paineis() const { return m_paineis; }
    void btnZerarClick();

protected:
    TFrmCoberturaAssistencialBase(TKVMemTable &Tabela, QWidget *parent);
    // The six medical families under their titles in the panel "PMH", then the totals.
    static QList<TColuna> ColunasMedicas();
    // Builds the grid and fills it; RecalcularAoSair: totals when an editor is left,
    // else on every change.
    void Montar(const QList<TColuna> &Colunas, const QList<TLinha> &Linhas, bool RecalcularAoSair);
    void btnOKClick() override;
    void done(int r) override;
    void Recalcular();
    void Preencher();
    // The editor that has the focus when the dialog opens, its text selected for typing over.
    void FocoInicial(const QString &Campo);

    TKVMemTable &m_tabela;
    TCobert_AssistDAL m_dal;

private:
    static QString campo(const TColuna &c, const TLinha &l);
    bool emEdicao() const;
    void digitado(const QString &campo, QLineEdit *editor);

    QPushButton *m_btnZerar = nullptr;
    QGridLayout *m_grade = nullptr;
    QMap<QString, QLineEdit *> m_editores;
    QStringList m_rotulos;
    QStringList m_titulos;
    QStringList m_paineis;
    bool m_preenchendo = false;
};
