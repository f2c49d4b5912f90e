/*
 * Edits one monthly period, either new or existing, as m_dataAction says. FirstShow fills the
 * fields from a suggestion or from the stored record; lookups and an online query can then replace
 * some of them. On OK, salvar gathers the fields into an entity, validates it and stores it, and
 * the dialog proceeds only when that succeeds. The two description labels are refreshed by
 * explicit calls whenever code, not the user, changes their fields.
 */
#include "monthly/ui/period/competencia_mensal_edit_view.h"

#include "entities/ui/lookup/foltra_pesquisa.h"
#include "framework/data/kv_data_mem_table.h"
#include "periods/creation/consulta_operadora_ans.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/period/competencia_mensal_edicao.h"
#include "monthly/period/competencia_service.h"
#include "monthly/ui/progresso_mensal.h"
#include "shell/core/nova_competencia.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A column missing from the answer gives an empty text instead of an access with a negative index.
QString campoDaOperadoraNuvem(const TKVMemTable &t, const char *campo)
{
    const int i = t.FieldIndex(QString::fromLatin1(campo));
    return i < 0 ? QString() : t.FieldValue(i).toString();
}

} // namespace

TCompetenciaMensalEditView::TCompetenciaMensalEditView(QWidget *parent) : TKVfrmDialog(parent)
{
    KVWidgets::Identify(this, u"TCompetenciaMensalEditView"_s, u"Competência Mensal"_s, {520, 280});
    auto *form = new QFormLayout(ClientArea());
    form->setContentsMargins(12, 10, 12, 6);

    m_edtRegistro_Ans = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtRegistro_Ans"_s);
    // The blank after the semicolon marks unfilled places. QLineEdit::text drops those blanks but
    // keeps the separators, so an empty field reads "-"; this is why the masked fields go through
    // SemSeparadores before they are tested or saved.
    m_edtRegistro_Ans->setInputMask(u"99999-9; "_s);
    m_btnRegistro_Ans = KVWidgets::LookupButton(ClientArea(), u"btnRegistro_Ans"_s);
    m_btnOperadoraNuvem = KVWidgets::Named(new QToolButton(ClientArea()), u"btnOperadoraNuvem"_s);
    m_btnOperadoraNuvem->setText(u"Nuvem"_s);
    m_btnOperadoraNuvem->setToolTip(u"Obter os dados da Operadora"_s);
    auto *linhaRegistro = new QHBoxLayout;
    linhaRegistro->addWidget(m_edtRegistro_Ans);
    linhaRegistro->addWidget(m_btnRegistro_Ans);
    linhaRegistro->addWidget(m_btnOperadoraNuvem);
    linhaRegistro->addStretch(1);
    form->addRow(u"Registro ANS"_s, linhaRegistro);

    m_edtCnpj = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtCnpj"_s);
    m_edtCnpj->setInputMask(u"99.999.999/9999-99; "_s);
    form->addRow(u"CNPJ"_s, m_edtCnpj);

    m_edtNome = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtNome"_s);
    form->addRow(u"Nome"_s, m_edtNome);

    m_edtModalidade_id = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtModalidade_id"_s);
    // The same limit of five is applied to the value that btnOperadoraNuvemClick brings in.
    KVCampoLimitado::Limitar(m_edtModalidade_id, 5);
    m_edtModalidade_id->setMaximumWidth(80);
    m_btnModalidade = KVWidgets::LookupButton(ClientArea(), u"btnModalidade"_s);
    m_pnlModalidade = KVWidgets::Named(new QLabel(u"?"_s, ClientArea()), u"pnlModalidade"_s);
    m_pnlModalidade->setFrameShape(QFrame::StyledPanel);
    auto *linhaModalidade = new QHBoxLayout;
    linhaModalidade->addWidget(m_edtModalidade_id);
    linhaModalidade->addWidget(m_btnModalidade);
    linhaModalidade->addWidget(m_pnlModalidade, 1);
    form->addRow(u"Modalidade"_s, linhaModalidade);

    m_edtCompetencia = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtCompetencia"_s);
    m_edtCompetencia->setInputMask(u"9999/99; "_s);
    m_edtCompetencia->setMaximumWidth(80);
    auto *linhaCompetencia = new QHBoxLayout;
    linhaCompetencia->addWidget(m_edtCompetencia);
    linhaCompetencia->addWidget(new QLabel(u"(aaaa/mm)"_s, ClientArea()));
    linhaCompetencia->addStretch(1);
    form->addRow(u"Competência"_s, linhaCompetencia);

    m_chkCopiarSaldoAnterior = KVWidgets::Named(
        new QCheckBox(u"Copiar saldos iniciais da Competência Anterior"_s, ClientArea()), u"chkCopiarSaldoAnterior"_s);
    // Copying is the default for a new period; FirstShow hides the box when editing, where its
    // state is not used.
    m_chkCopiarSaldoAnterior->setChecked(true);
    m_lblCompetenciaAnterior = KVWidgets::Named(new QLabel(u"?"_s, ClientArea()), u"lblCompetenciaAnterior"_s);
    auto *linhaCopia = new QHBoxLayout;
    linhaCopia->addWidget(m_chkCopiarSaldoAnterior);
    linhaCopia->addWidget(m_lblCompetenciaAnterior);
    linhaCopia->addStretch(1);
    form->addRow(QString(), linhaCopia);

    connect(m_btnOperadoraNuvem, &QToolButton::clicked, this, &TCompetenciaMensalEditView::btnOperadoraNuvemClick);
    connect(m_btnRegistro_Ans, &QToolButton::clicked, this, [this] {
        const QString registro = TFOLTRAPesquisa::CompetenciaMensal();
        // An empty result means nothing was chosen, and the text already typed is kept.
        if (!registro.isEmpty())
            m_edtRegistro_Ans->setText(registro);
    });
    connect(m_btnModalidade, &QToolButton::clicked, this, [this] {
        const QString id = TFOLTRAPesquisa::Modalidade();
        if (id.isEmpty())
            return;
        m_edtModalidade_id->setText(id);
        // Setting text from code does not emit editingFinished, so the description has to be
        // refreshed by hand.
        mostrarModalidade();
    });
    connect(m_edtModalidade_id, &QLineEdit::editingFinished, this, &TCompetenciaMensalEditView::mostrarModalidade);
    // For a masked field Qt emits this signal only when the input satisfies the mask, so a
    // half-typed "2024/0" leaves the label unchanged.
    connect(
        m_edtCompetencia, &QLineEdit::editingFinished, this, &TCompetenciaMensalEditView::mostrarCompetenciaAnterior);
}

void TCompetenciaMensalEditView::FirstShow()
{
    const bool novo = m_dataAction == TDataAction::daInsert;
    setWindowTitle((novo ? u"Nova"_s : u"Editar"_s) + u" "_s + u"Competência Mensal"_s);
    // A new period starts from the values the DAO suggests; an existing one is loaded by m_id,
    // which must be set before the dialog is shown.
    const TCompetenciaMensalEntity e = novo ? TCompetenciaMensalDAO().GetSugestaoNovaCompetencia()
                                            : TCompetenciaMensalDAO().GetById(m_id);
    // The mask puts the separators in by itself: a stored "123456" is shown as "12345-6".
    m_edtRegistro_Ans->setText(e.Fregistro_ans);
    m_edtCnpj->setText(e.Fcnpj);
    m_edtNome->setText(e.Fnome);
    m_edtModalidade_id->setText(e.Fmodalidade_id.trimmed());
    m_edtCompetencia->setText(e.Fcompetencia);
    if (novo) {
        m_edtRegistro_Ans->setFocus();
    } else {
        // In an existing period the registration, the CNPJ and the month are fixed; only the name
        // and the modality remain editable. The copy option goes too, since salvar copies balances
        // only on creation.
        m_edtRegistro_Ans->setReadOnly(true);
        m_edtCnpj->setReadOnly(true);
        m_edtCompetencia->setReadOnly(true);
        m_btnRegistro_Ans->hide();
        m_btnOperadoraNuvem->setEnabled(false);
        m_chkCopiarSaldoAnterior->hide();
        m_lblCompetenciaAnterior->hide();
        m_edtNome->setFocus();
    }
    // Both labels are computed from the fields, so these calls must follow the filling above.
    mostrarModalidade();
    mostrarCompetenciaAnterior();
}

// F5 acts as the lookup button only while the modality field has the focus; other keys, and F5
// elsewhere, go to the base dialog.
bool TCompetenciaMensalEditView::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && focusWidget() == m_edtModalidade_id) {
        m_btnModalidade->click();
        return true;
    }
    return TKVfrmDialog::FormKeyDown(event);
}

// Shows "?" when the code has no description, whether it is empty or unknown.
void TCompetenciaMensalEditView::mostrarModalidade()
{
    const QString descricao = TNovaCompetencia::Descricao(
        "tb_modalidade", "id_modalidade", m_edtModalidade_id->text().trimmed());
    m_pnlModalidade->setText(descricao.isEmpty() ? u"?"_s : descricao);
}

// Recomputes the label from the month field after SemSeparadores. The text now shown is passed
// along as the second argument, and the result replaces it.
void TCompetenciaMensalEditView::mostrarCompetenciaAnterior()
{
    m_lblCompetenciaAnterior->setText(CompetenciaMensalEdicao::CompetenciaAnterior(
        CompetenciaMensalEdicao::SemSeparadores(m_edtCompetencia->text()), m_lblCompetenciaAnterior->text()));
}

// Queries the operator by its registration number and fills in the CNPJ, name and modality. The
// fields keep their contents when the number is missing, the query fails or nothing is found.
void TCompetenciaMensalEditView::btnOperadoraNuvemClick()
{
    const QString registro = CompetenciaMensalEdicao::SemSeparadores(m_edtRegistro_Ans->text()).trimmed();
    if (registro.isEmpty()) {
        KVWindows::MessageBox(u"Informe o Registro ANS para obter os dados a partir do KELVORA Nimbrel."_s,
                              u"Registro ANS Não Informado"_s,
                              KVMsg::IconWarning);
        return;
    }
    // Disabled while the query runs, so that a second click cannot start another one.
    m_btnOperadoraNuvem->setEnabled(false);
    // The destructor enables the button again and returns the focus on every way out of the
    // method, whether by an early return, the normal end or an exception. It must therefore exist
    // before the query starts.
    struct Reativar {
        TCompetenciaMensalEditView *v;
        ~Reativar()
        {
            v->m_btnOperadoraNuvem->setEnabled(true);
            v->m_edtRegistro_Ans->setFocus();
        }
    } reativar{this};
    const TConsultaOperadoraANS consulta = ConsultaOperadoraANS::Consultar(registro);
    // InformarFalha is asked first; when it answers true, Encontrada is not evaluated.
    if (ConsultaOperadoraANS::InformarFalha(consulta) || !consulta.Encontrada())
        return;
    // A borrowed pointer: the table belongs to consulta and lives until this method ends, so it
    // must not be kept.
    TKVMemTable *dados = consulta.Dados.get();
    try {
        dados->First();
        m_edtCnpj->setText(campoDaOperadoraNuvem(*dados, "CNPJ"));
        m_edtNome->setText(campoDaOperadoraNuvem(*dados, "RazaoSocial"));
        // Cut to the five characters the field accepts when typed.
        m_edtModalidade_id->setText(campoDaOperadoraNuvem(*dados, "ModalidadeID").left(5));
        mostrarModalidade();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro de Conexão"_s, KVMsg::IconWarning);
    }
}

// Returns true only after the record has been stored. On validation alerts or an exception the
// user is told, false is returned and the fields keep what was typed.
bool TCompetenciaMensalEditView::salvar()
{
    const bool novo = m_dataAction == TDataAction::daInsert;
    TCompetenciaMensalEntity e;
    e.Fid = m_id;
    e.Fregistro_ans = CompetenciaMensalEdicao::SemSeparadores(m_edtRegistro_Ans->text()).trimmed();
    e.Fcnpj = CompetenciaMensalEdicao::SemSeparadores(m_edtCnpj->text()).trimmed();
    e.Fnome = m_edtNome->text();
    e.Fmodalidade_id = m_edtModalidade_id->text();
    e.Fcompetencia = CompetenciaMensalEdicao::SemSeparadores(m_edtCompetencia->text());
    TKVAlertList alertas;
    CompetenciaMensalEdicao::Validar(e, novo, alertas);
    // A single alert is enough to stop the saving.
    if (alertas.Count() > 0) {
        KVWindows::AlertBox(alertas, QString(), u"Existem erros que impedem a continuação"_s);
        return false;
    }
    // Declared outside the try block because the progress object and the saving both work on this
    // one instance.
    TCompetenciaService servico;
    try {
        if (novo) {
            // Lives only inside this block. If Salvar throws, it is destroyed before the catch
            // block runs, so the error is shown after the progress object is gone.
            TProgressoMensal progresso(servico, u"Criando Competência Mensal"_s, u"Aguarde"_s, QString(), true);
            CompetenciaMensalEdicao::Salvar(servico, e, true, m_chkCopiarSaldoAnterior->isChecked());
        } else {
            // The last argument is a fixed false, because the hidden check box is still ticked
            // from the constructor.
            CompetenciaMensalEdicao::Salvar(servico, e, false, false);
        }
    } catch (const std::exception &ex) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(ex.what()));
        return false;
    }
    // Read back from the entity after Salvar and only on success, so a failed attempt leaves m_id
    // as it was.
    m_id = e.Fid;
    return true;
}

// The base handler, which completes the OK, runs only after a successful save; otherwise the
// dialog stays open for correction.
void TCompetenciaMensalEditView::btnOKClick()
{
    if (salvar())
        TKVfrmDialog::btnOKClick();
}
