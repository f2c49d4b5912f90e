/*
 * Builds a grid of money editors over one table row and keeps the two in step. Derived
 * constructors call Montar with their columns and rows; each crossing gives a field name, which
 * links an editor to its field. Typing runs digitado, which writes the field, then Recalcular,
 * which has the totals computed and Preencher redraw the editors. OK validates and saves, and any
 * other way of closing cancels the edit. The table is held by reference and must outlive the
 * dialog.
 */
#include "financial/ui/coverage/frm_cobertura_assistencial_base.h"

#include "financial/coverage/cobertura_assistencial_quadro.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_types.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmCoberturaAssistencialBase::TFrmCoberturaAssistencialBase(TKVMemTable &Tabela, QWidget *parent)
    : TKVfrmDialogWH(parent), m_tabela(Tabela)
{
    setWindowTitle(u"Cobertura Assistencial"_s);
    m_btnZerar = KVWidgets::Named(new QPushButton(u"Zerar Valores"_s, m_pnRight), u"btnZerar"_s);
    m_btnZerar->setAutoDefault(false);
    if (auto *botoes = qobject_cast<QHBoxLayout *>(m_pnRight->layout()))
        botoes->insertWidget(0, m_btnZerar);
    connect(m_btnZerar, &QPushButton::clicked, this, &TFrmCoberturaAssistencialBase::btnZerarClick);
    SetTextHeader(CoberturaAssistencialQuadro::TextoCabecalho(m_tabela));
    CoberturaAssistencialQuadro::AbrirEdicao(m_tabela);
    auto *v = new QVBoxLayout(ClientArea());
    v->setContentsMargins(10, 8, 10, 4);
    m_grade = new QGridLayout;
    m_grade->setHorizontalSpacing(4);
    m_grade->setVerticalSpacing(3);
    v->addLayout(m_grade);
    v->addStretch(1);
}

// Titles are matched to families by position, so both lists need the same order and at least as
// many titles as families. The total column has an empty family, which is how campo and Montar
// recognise it.
QList<TFrmCoberturaAssistencialBase::TColuna> TFrmCoberturaAssistencialBase::ColunasMedicas()
{
    const QStringList &familias = CoberturaAssistencialQuadro::FamiliasMedicas();
    const QStringList &titulos = CoberturaAssistencialQuadro::TitulosMedicos();
    QList<TColuna> colunas;
    for (qsizetype i = 0; i < familias.size(); ++i)
        colunas.append({u"PMH"_s, titulos[i], familias[i]});
    colunas.append({u"PTotal"_s, u"TOTAL"_s, QString()});
    return colunas;
}

// Family valorConsulta with mode RP gives valorConsultaRP; the column without a family gives
// TotalRP.
QString TFrmCoberturaAssistencialBase::campo(const TColuna &c, const TLinha &l)
{
    return (c.Familia.isEmpty() ? u"Total"_s : c.Familia) + l.Modo;
}

// Meant to be called once, from the derived constructor, since it appends to the lists and the
// grid without clearing them. Row 0 and column 0 of the grid hold the titles and labels, hence the
// + 1 on both positions.
void TFrmCoberturaAssistencialBase::Montar(const QList<TColuna> &Colunas,
                                           const QList<TLinha> &Linhas,
                                           bool RecalcularAoSair)
{
    // Panel names are kept once each, in order of first use: the medical columns yield just PMH
    // and PTotal, however many families there are.
    for (const TColuna &c : Colunas)
        if (!c.Painel.isEmpty() && !m_paineis.contains(c.Painel))
            m_paineis << c.Painel;
    for (const TLinha &l : Linhas)
        if (!l.Painel.isEmpty() && !m_paineis.contains(l.Painel))
            m_paineis << l.Painel;
    for (int j = 0; j < Colunas.size(); ++j) {
        m_titulos << Colunas[j].Titulo;
        auto *titulo = new QLabel(Colunas[j].Titulo, ClientArea());
        titulo->setAlignment(Qt::AlignCenter);
        titulo->setWordWrap(true);
        m_grade->addWidget(titulo, 0, j + 1);
    }
    for (int i = 0; i < Linhas.size(); ++i) {
        const TLinha &l = Linhas[i];
        m_rotulos << l.Rotulo;
        m_grade->addWidget(new QLabel(l.Rotulo, ClientArea()), i + 1, 0);
        for (int j = 0; j < Colunas.size(); ++j) {
            const QString nome = campo(Colunas[j], l);
            auto *editor = new QLineEdit(ClientArea());
            editor->setObjectName(u"edt"_s + nome);
            editor->setFixedWidth(110);
            KVWindows::ConfigureDBEditMoney(editor, u"###,###,###,###0.00"_s);
            // Totals are the TT row and the column without a family. They are read-only and
            // connected to nothing, and click-only focus makes the Tab key pass over them while
            // their text can still be selected.
            const bool total = l.Modo == u"TT"_s || Colunas[j].Familia.isEmpty();
            if (total) {
                editor->setReadOnly(true);
                editor->setFocusPolicy(Qt::ClickFocus);
                QFont f = editor->font();
                f.setBold(true);
                editor->setFont(f);
            } else if (RecalcularAoSair) {
                connect(editor, &QLineEdit::editingFinished, this, [this, nome, editor] { digitado(nome, editor); });
            } else {
                connect(editor, &QLineEdit::textEdited, this, [this, nome, editor] { digitado(nome, editor); });
                // Leaving the editor shows the typed value in the amount format.
                connect(editor, &QLineEdit::editingFinished, this, [this] {
                    if (emEdicao())
                        Preencher();
                });
            }
            // Keys are stored in upper case so that Editor finds them however the caller writes
            // the name. Preencher and btnOKClick use the same keys as field names.
            m_editores.insert(nome.toUpper(), editor);
            m_grade->addWidget(editor, i + 1, j + 1);
        }
    }
    Preencher();
    adjustSize();
}

QLineEdit *TFrmCoberturaAssistencialBase::Editor(const QString &Campo) const
{
    return m_editores.value(Campo.toUpper());
}

QStringList TFrmCoberturaAssistencialBase::Rotulos() const { return m_rotulos; }

// Waits for the event loop, because the dialog is still under construction when this is called.
// The editor is the timer's context, so nothing runs if it is destroyed first; an unknown field
// name does nothing.
void TFrmCoberturaAssistencialBase::FocoInicial(const QString &Campo)
{
    if (QLineEdit *e = Editor(Campo))
        QTimer::singleShot(0, e, [e] {
            e->setFocus();
            e->selectAll();
        });
}

void TFrmCoberturaAssistencialBase::Preencher()
{
    m_preenchendo = true;
    for (auto it = m_editores.cbegin(); it != m_editores.cend(); ++it) {
        // The editor being typed in is skipped, otherwise each keystroke would reformat its text
        // and move the cursor. Read-only totals are refreshed even when they have the focus.
        if (it.value()->hasFocus() && !it.value()->isReadOnly())
            continue;
        const QVariant v = m_tabela.FieldByName(it.key());
        it.value()->setText(v.isNull() ? QString() : KVDataAmount::FromVariant(v).ToString(2));
    }
    m_preenchendo = false;
}

bool TFrmCoberturaAssistencialBase::emEdicao() const
{
    return m_tabela.State() == TKVDataSetState::Edit || m_tabela.State() == TKVDataSetState::Insert;
}

// Empty text stores null, not zero, and a valid amount is stored rounded to two places. Text that
// cannot be parsed leaves the field's last value, which reappears when the editor loses the focus
// and is filled again.
void TFrmCoberturaAssistencialBase::digitado(const QString &campo, QLineEdit *editor)
{
    // Leaving an editor while the dialog closes comes after the row was posted or cancelled.
    if (m_preenchendo || !emEdicao())
        return;
    const QString texto = editor->text().trimmed();
    TKVCurrency valor;
    if (texto.isEmpty())
        m_tabela.SetFieldByName(campo, QVariant());
    else if (TKVCurrency::TryParse(texto, valor))
        m_tabela.SetFieldByName(campo, valor.RoundTo(2));
    Recalcular();
}

void TFrmCoberturaAssistencialBase::Recalcular()
{
    if (!emEdicao())
        return;
    m_dal.CalcularTotaisCoberturaAssistencial(m_tabela);
    Preencher();
}

void TFrmCoberturaAssistencialBase::btnZerarClick()
{
    if (!emEdicao())
        return;
    m_dal.ZerarValores(m_tabela);
    Recalcular();
    m_preenchendo = true;
    // Preencher skips the focused editor, so zero is written to every editor here; otherwise the
    // one in use would keep its old text.
    for (QLineEdit *e : std::as_const(m_editores))
        e->setText(TKVCurrency().ToString(2));
    m_preenchendo = false;
}

// Saving goes in a fixed order: pending text, totals, validation, write, close. A failed
// validation or an EKVError returns before the base call, so the dialog stays open with the values
// still there.
void TFrmCoberturaAssistencialBase::btnOKClick()
{
    // Pressing OK from the keyboard may leave the focus in an editor, and in the layouts that
    // store on leaving its text may not have reached the table yet.
    for (auto it = m_editores.cbegin(); it != m_editores.cend(); ++it)
        if (it.value()->hasFocus() && !it.value()->isReadOnly())
            digitado(it.key(), it.value());
    Recalcular();
    TCobert_Assist entidade;
    TCobert_AssistModel &model = entidade.Model();
    // Validation runs on a separate entity that receives only these identifying fields, not the
    // amounts.
    for (const QString &c : {u"id_operadora"_s, u"id_trimestre"_s, u"id_conta"_s, u"tipo"_s, u"descricao"_s})
        model.SetValue(c, m_tabela.FieldByName(c));
    if (!entidade.BLL().IsValid(model, false)) {
        KVWindows::AlertBox(entidade.BLL().GetAlertList(),
                            TKVApplication::GetInstance()->GetVar(KVAppVars::NomeOperadora).toString());
        return;
    }
    try {
        CoberturaAssistencialQuadro::Gravar(m_tabela);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
        return;
    }
    TKVfrmDialogWH::btnOKClick();
}

// Any result other than mrOk drops the row's pending changes. The state is checked first so that a
// row no longer being edited is not cancelled.
void TFrmCoberturaAssistencialBase::done(int r)
{
    if (r != KVModalResult::mrOk && emEdicao())
        m_tabela.Cancel();
    TKVfrmDialogWH::done(r);
}
