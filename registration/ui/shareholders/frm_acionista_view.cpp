/*
 * Lists the shareholders in a grid below a read-only panel of the totals. The base class is
 * configured through kAcionista, and the overrides supply what is particular to this section: the
 * conditions for an insert, the edit dialog, the deletion and the filling of the panel. The row of
 * totals ties them together: showEvent calls GarantirTotal, PodeIncluir reads the row to decide,
 * and Carregado reads it again for display. The totals are edited in a dialog of their own, and a
 * confirmed edit ends in a reload.
 */
#include "registration/ui/shareholders/frm_acionista_view.h"

#include "entities/registration/acionista_total_entity.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_dataset_model.h"
#include "registration/shareholders/acionista_gravacao.h"
#include "registration/ui/sections/campos_secao.h"
#include "registration/ui/shareholders/frm_acionista.h"
#include "registration/ui/shareholders/frm_acionista_total.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The grid's columns.
std::vector<TKVGridColumn> colunasAcionista()
{
    std::vector<TKVGridColumn> colunas = ColunasPessoaDocumento();
    TKVGridColumn nome = ColunaSecao(u"Nome"_s, u"nome"_s);
    TKVGridColumn quantidade = ColunaSecao(u"Quantidade"_s, u"quantidade"_s);
    // Quotas are whole numbers, hence no decimals; the percentage column below leaves that setting
    // at its default.
    quantidade.editor = TKVColumnEditor::Currency;
    quantidade.decimals = 0;
    quantidade.alignment = Qt::AlignRight | Qt::AlignVCenter;
    TKVGridColumn percentual = ColunaSecao(u"%"_s, u"percentual"_s);
    percentual.editor = TKVColumnEditor::Currency;
    percentual.headerAlignment = Qt::AlignCenter;
    percentual.alignment = Qt::AlignRight | Qt::AlignVCenter;
    colunas.insert(colunas.end(), {nome, quantidade, percentual});
    return colunas;
}

// clang-format off
const TSecaoLista kAcionista{.titulo = u"Acionistas"_s, .tabela = u"acionista"_s,
    .campoChave = u"cpf_cnpj"_s, .colunas = colunasAcionista(),
    .relatorio = TReportName::rptnAcionista, .perguntaExcluir = u"Deseja excluir o Acionista "_s};
// clang-format on

} // namespace

TfrmAcionistaView::TfrmAcionistaView(QWidget *parent) : TFrmSecaoCadastralView(kAcionista, parent)
{
    m_alEditarTotais = new QAction(u"Editar Totais..."_s, this);
    m_alEditarTotais->setObjectName(u"alEditarTotais"_s);
    auto *painel = new QGroupBox(this);
    painel->setObjectName(u"pnTotais"_s);
    auto *g = new QGridLayout(painel);
    auto somenteLeitura = [painel](const QString &nome) { return KVCamposSecao::CampoTotal(painel, nome); };
    m_edtPulverizado = somenteLeitura(u"edtPulverizado"_s);
    // This field holds a word, not a figure, so the alignment given by CampoTotal is replaced.
    m_edtPulverizado->setAlignment(Qt::AlignLeft);
    m_edtPulverizado->setMaximumWidth(60);
    m_edtQuotasTotal = somenteLeitura(u"edtQuotasTotal"_s);
    m_edtQuotasRestante = somenteLeitura(u"edtQuotasRestante"_s);
    m_edtPercentualUsado = somenteLeitura(u"edtPercentualUsado"_s);
    auto *btnTotais = new QPushButton(m_alEditarTotais->text(), painel);
    btnTotais->setObjectName(u"btnEditarTotais"_s);
    // The button goes through the action instead of calling editarTotais, so the action's own
    // trigger and the click share one path.
    connect(btnTotais, &QPushButton::clicked, m_alEditarTotais, &QAction::trigger);
    g->addWidget(new QLabel(u"Totalmente Pulverizado ?"_s, painel), 0, 0);
    g->addWidget(m_edtPulverizado, 0, 1);
    g->addWidget(new QLabel(u"Total de Ações/Quotas:"_s, painel), 0, 2);
    g->addWidget(m_edtQuotasTotal, 0, 3);
    g->addWidget(btnTotais, 0, 4);
    g->addWidget(new QLabel(u"Ações/Quotas Restantes:"_s, painel), 1, 2);
    g->addWidget(m_edtQuotasRestante, 1, 3);
    g->addWidget(new QLabel(u"Total em Porcentagem:"_s, painel), 2, 2);
    g->addWidget(m_edtPercentualUsado, 2, 3);
    // Column 5 holds no widget. It takes the spare width, which keeps the fields together on the
    // left.
    g->setColumnStretch(5, 1);
    InserirAcimaDaGrade(painel);
    connect(m_alEditarTotais, &QAction::triggered, this, &TfrmAcionistaView::editarTotais);
}

void TfrmAcionistaView::showEvent(QShowEvent *event)
{
    // Called before the base class's handler, so that a load started there already comes after it.
    // It runs at each show event, not just the first.
    TAcionistaGravacao::GarantirTotal();
    TFrmSecaoCadastralView::showEvent(event);
}

// Reads the stored row afresh instead of trusting the texts of the panel. The missing total is
// tested first, so a dispersed quarter without a total gets the message about the total.
bool TfrmAcionistaView::PodeIncluir()
{
    TAcionista_Total total;
    total.DAL().GetAcionistaTotal(total.Model());
    // A null value also converts to 0 and is refused like a total that was never typed.
    if (total.Model().Value(u"quotas_total"_s).toLongLong() == 0) {
        KVWindows::MessageBox(u"Não foi informada a quantidade de Quotas !\r\n\r\nInforme o Total de Ações/Quotas em "
                              u"\"Editar Totais...\", acima da lista, e depois cadastre os acionistas."_s,
                              u"Atenção"_s,
                              KVMsg::IconWarning);
        return false;
    }
    // Only the exact text "Sim" blocks the insert; "Não" or an empty value lets it through.
    if (total.Model().AsString(u"pulverizado"_s) == u"Sim"_s) {
        KVWindows::MessageBox(u"Para a opção pulverizado não pode cadastrar acionistas !\r\n\r\nPara cadastrá-los, "
                              u"escolha \"Não\" em Totalmente Pulverizado em \"Editar Totais...\", acima da lista."_s,
                              u"Atenção"_s,
                              KVMsg::IconWarning);
        return false;
    }
    return true;
}

bool TfrmAcionistaView::AbrirDialogo(const QVariantMap &linha) { return AbrirDialogoDe<TfrmAcionista>(linha); }

void TfrmAcionistaView::ExcluirLinha(const QVariantMap &linha)
{
    // The row is identified by cpf_cnpj, the same field that kAcionista names as its key, so both
    // have to change together.
    TAcionistaGravacao::Excluir(linha.value(u"cpf_cnpj"_s).toString());
}

// Completes the loaded rows with the formatted document number, then fills the panel from a fresh
// read of the totals, so that the panel does not lag behind the list.
void TfrmAcionistaView::Carregado(TKVDataSetModel &dados)
{
    KVCamposSecao::AdicionarCpfCnpjFormatado(dados);

    TAcionista_Total total;
    total.DAL().GetAcionistaTotal(total.Model());
    const QLocale local;
    m_edtPulverizado->setText(total.Model().AsString(u"pulverizado"_s));
    const qlonglong quotas = total.Model().Value(u"quotas_total"_s).toLongLong();
    // A total of 0 is shown as an empty field, while the remaining quotas below are shown even
    // when they are 0.
    m_edtQuotasTotal->setText(quotas == 0 ? QString() : local.toString(quotas));
    m_edtQuotasRestante->setText(local.toString(total.Model().Value(u"quotas_restante"_s).toLongLong()));
    // Two decimals in the format of the locale: 12.5 becomes "12,50" where the comma is the
    // decimal separator.
    m_edtPercentualUsado->setText(local.toString(total.Model().AsCurrency(u"percentual_usado"_s).ToDouble(), 'f', 2));
}

void TfrmAcionistaView::editarTotais()
{
    TFrmAcionistaTotal dialogo(this);
    // A cancelled dialog skips the reload and leaves the list as it was.
    if (ExecutarDialogo(dialogo) == KVModalResult::mrOk)
        Recarregar();
}
