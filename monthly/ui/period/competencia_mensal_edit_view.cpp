#include "monthly/ui/period/competencia_mensal_edit_view.h"

#include "entities/ui/lookup/foltra_pesquisa.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/net/ans_operadora.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/period/competencia_mensal_edicao.h"
#include "monthly/period/competencia_service.h"
#include "monthly/ui/progresso_mensal.h"
#include "shell/core/nova_competencia.h"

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

QString campoDaOperadoraNuvem(const TKVMemTable &t, const char *campo)
{
    const int i = t.FieldIndex(QString::fromLatin1(campo));
    return i < 0 ? QString() : t.FieldValue(i).toString();
}

} // namespace

TCompetenciaMensalEditView::TCompetenciaMensalEditView(QWidget *parent) : TKVfrmDialog(parent)
{
    setObjectName(u"TCompetenciaMensalEditView"_s);
    setWindowTitle(u"Competência Mensal"_s);
    resize(520, 280);
    auto *form = new QFormLayout(ClientArea());
    form->setContentsMargins(12, 10, 12, 6);

    edtRegistro_Ans = new QLineEdit(ClientArea());
    edtRegistro_Ans->setObjectName(u"edtRegistro_Ans"_s);
    edtRegistro_Ans->setInputMask(u"99999-9; "_s);
    btnRegistro_Ans = new QToolButton(ClientArea());
    btnRegistro_Ans->setObjectName(u"btnRegistro_Ans"_s);
    btnRegistro_Ans->setText(u"..."_s);
    btnOperadoraNuvem = new QToolButton(ClientArea());
    btnOperadoraNuvem->setObjectName(u"btnOperadoraNuvem"_s);
    btnOperadoraNuvem->setText(u"Nuvem"_s);
    btnOperadoraNuvem->setToolTip(u"Obter os dados da Operadora"_s);
    auto *linhaRegistro = new QHBoxLayout;
    linhaRegistro->addWidget(edtRegistro_Ans);
    linhaRegistro->addWidget(btnRegistro_Ans);
    linhaRegistro->addWidget(btnOperadoraNuvem);
    linhaRegistro->addStretch(1);
    form->addRow(u"Registro ANS"_s, linhaRegistro);

    edtCnpj = new QLineEdit(ClientArea());
    edtCnpj->setObjectName(u"edtCnpj"_s);
    edtCnpj->setInputMask(u"99.999.999/9999-99; "_s);
    form->addRow(u"CNPJ"_s, edtCnpj);

    edtNome = new QLineEdit(ClientArea());
    edtNome->setObjectName(u"edtNome"_s);
    edtNome->setMaxLength(60);
    form->addRow(u"Nome"_s, edtNome);

    edtModalidade_id = new QLineEdit(ClientArea());
    edtModalidade_id->setObjectName(u"edtModalidade_id"_s);
    edtModalidade_id->setMaxLength(5);
    edtModalidade_id->setMaximumWidth(80);
    btnModalidade = new QToolButton(ClientArea());
    btnModalidade->setObjectName(u"btnModalidade"_s);
    btnModalidade->setText(u"..."_s);
    pnlModalidade = new QLabel(u"?"_s, ClientArea());
    pnlModalidade->setObjectName(u"pnlModalidade"_s);
    pnlModalidade->setFrameShape(QFrame::StyledPanel);
    auto *linhaModalidade = new QHBoxLayout;
    linhaModalidade->addWidget(edtModalidade_id);
    linhaModalidade->addWidget(btnModalidade);
    linhaModalidade->addWidget(pnlModalidade, 1);
    form->addRow(u"Modalidade"_s, linhaModalidade);

    edtCompetencia = new QLineEdit(ClientArea());
    edtCompetencia->setObjectName(u"edtCompetencia"_s);
    edtCompetencia->setInputMask(u"9999/99; "_s);
    edtCompetencia->setMaximumWidth(80);
    auto *linhaCompetencia = new QHBoxLayout;
    linhaCompetencia->addWidget(edtCompetencia);
    linhaCompetencia->addWidget(new QLabel(u"(aaaa/mm)"_s, ClientArea()));
    linhaCompetencia->addStretch(1);
    form->addRow(u"Competência"_s, linhaCompetencia);

    chkCopiarSaldoAnterior = new QCheckBox(u"Copiar saldos iniciais da Competência Anterior"_s, ClientArea());
    chkCopiarSaldoAnterior->setObjectName(u"chkCopiarSaldoAnterior"_s);
    chkCopiarSaldoAnterior->setChecked(true);
    lblCompetenciaAnterior = new QLabel(u"?"_s, ClientArea());
    lblCompetenciaAnterior->setObjectName(u"lblCompetenciaAnterior"_s);
    auto *linhaCopia = new QHBoxLayout;
    linhaCopia->addWidget(chkCopiarSaldoAnterior);
    linhaCopia->addWidget(lblCompetenciaAnterior);
    linhaCopia->addStretch(1);
    form->addRow(QString(), linhaCopia);

    connect(btnOperadoraNuvem, &QToolButton::clicked, this, &TCompetenciaMensalEditView::btnOperadoraNuvemClick);
    connect(btnRegistro_Ans, &QToolButton::clicked, this, [this] {
        const QString registro = TFOLTRAPesquisa::CompetenciaMensal();
        if (!registro.isEmpty())
            edtRegistro_Ans->setText(registro);
    });
    connect(btnModalidade, &QToolButton::clicked, this, [this] {
        const QString id = TFOLTRAPesquisa::Modalidade();
        if (id.isEmpty())
            return;
        edtModalidade_id->setText(id);
        mostrarModalidade();
    });
    connect(edtModalidade_id, &QLineEdit::editingFinished, this, &TCompetenciaMensalEditView::mostrarModalidade);
    connect(edtCompetencia, &QLineEdit::editingFinished, this, &TCompetenciaMensalEditView::mostrarCompetenciaAnterior);
}

void TCompetenciaMensalEditView::showEvent(QShowEvent *event)
{
    TKVfrmDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    const bool novo = m_dataAction == TDataAction::daInsert;
    setWindowTitle((novo ? u"Nova"_s : u"Editar"_s) + u" "_s + u"Competência Mensal"_s);
    const TCompetenciaMensalEntity e =
        novo ? TCompetenciaMensalDAO().GetSugestaoNovaCompetencia() : TCompetenciaMensalDAO().GetById(m_id);
    edtRegistro_Ans->setText(e.Fregistro_ans);
    edtCnpj->setText(e.Fcnpj);
    edtNome->setText(e.Fnome);
    edtModalidade_id->setText(e.Fmodalidade_id.trimmed());
    edtCompetencia->setText(e.Fcompetencia);
    if (novo) {
        edtRegistro_Ans->setFocus();
    } else {
        edtRegistro_Ans->setReadOnly(true);
        edtCnpj->setReadOnly(true);
        edtCompetencia->setReadOnly(true);
        btnRegistro_Ans->hide();
        btnOperadoraNuvem->setEnabled(false);
        chkCopiarSaldoAnterior->hide();
        lblCompetenciaAnterior->hide();
        edtNome->setFocus();
    }
    mostrarModalidade();
    mostrarCompetenciaAnterior();
}

bool TCompetenciaMensalEditView::FormKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && focusWidget() == edtModalidade_id) {
        btnModalidade->click();
        return true;
    }
    return TKVfrmDialog::FormKeyDown(event);
}

void TCompetenciaMensalEditView::mostrarModalidade()
{
    const QString descricao = TNovaCompetencia::Descricao("tb_modalidade", "id_modalidade", edtModalidade_id->text().trimmed());
    pnlModalidade->setText(descricao.isEmpty() ? u"?"_s : descricao);
}

void TCompetenciaMensalEditView::mostrarCompetenciaAnterior()
{
    lblCompetenciaAnterior->setText(CompetenciaMensalEdicao::CompetenciaAnterior(
        CompetenciaMensalEdicao::SemSeparadores(edtCompetencia->text()), lblCompetenciaAnterior->text()));
}

void TCompetenciaMensalEditView::btnOperadoraNuvemClick()
{
    const QString registro = CompetenciaMensalEdicao::SemSeparadores(edtRegistro_Ans->text()).trimmed();
    if (registro.isEmpty()) {
        KVWindows::MessageBox(u"Informe o Registro ANS para obter os dados a partir do KELVORA Nimbrel."_s,
                              u"Registro ANS Não Informado"_s, KVMsg::IconWarning);
        return;
    }
    btnOperadoraNuvem->setEnabled(false);
    struct Reativar {
        TCompetenciaMensalEditView *v;
        ~Reativar()
        {
            v->btnOperadoraNuvem->setEnabled(true);
            v->edtRegistro_Ans->setFocus();
        }
    } reativar{this};
    std::unique_ptr<TKVMemTable> dados;
    try {
        TKVAPIServerClient client;
        TNovaCompetencia::ConfigurarCliente(client);
        TANS_Operadora servico(client);
        dados = servico.GetANSOperadora(registro);
        if (servico.HasError()) {
            TKVHttpClientUI::MessageBox(servico.JSONErro());
            return;
        }
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), TKVHttpClientUI::GetMsgTituloErroComunicacao(),
                              KVMsg::IconWarning);
        return;
    }
    if (!dados || dados->RecordCount() == 0)
        return;
    try {
        dados->First();
        edtCnpj->setText(campoDaOperadoraNuvem(*dados, "CNPJ"));
        edtNome->setText(campoDaOperadoraNuvem(*dados, "RazaoSocial").left(60));
        edtModalidade_id->setText(campoDaOperadoraNuvem(*dados, "ModalidadeID").left(5));
        mostrarModalidade();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro de Conexão"_s, KVMsg::IconWarning);
    }
}

bool TCompetenciaMensalEditView::salvar()
{
    const bool novo = m_dataAction == TDataAction::daInsert;
    TCompetenciaMensalEntity e;
    e.Fid = m_id;
    e.Fregistro_ans = CompetenciaMensalEdicao::SemSeparadores(edtRegistro_Ans->text()).trimmed();
    e.Fcnpj = CompetenciaMensalEdicao::SemSeparadores(edtCnpj->text()).trimmed();
    e.Fnome = edtNome->text().left(60);
    e.Fmodalidade_id = edtModalidade_id->text();
    e.Fcompetencia = CompetenciaMensalEdicao::SemSeparadores(edtCompetencia->text());
    TKVAlertList alertas;
    CompetenciaMensalEdicao::Validar(e, novo, alertas);
    if (alertas.Count() > 0) {
        KVWindows::AlertBox(alertas, QString(), u"Existem erros que impedem a continuação"_s);
        return false;
    }
    TCompetenciaService servico;
    try {
        if (novo) {
            TProgressoMensal progresso(servico, u"Criando Competência Mensal"_s, u"Aguarde"_s, QString(), true);
            CompetenciaMensalEdicao::Salvar(servico, e, true, chkCopiarSaldoAnterior->isChecked());
        } else {
            CompetenciaMensalEdicao::Salvar(servico, e, false, false);
        }
    } catch (const std::exception &ex) {
        KVUserInterface::Current().ShowGlobalError(QString::fromUtf8(ex.what()));
        return false;
    }
    m_id = e.Fid;
    return true;
}

void TCompetenciaMensalEditView::btnOKClick()
{
    if (salvar())
        TKVfrmDialog::btnOKClick();
}
