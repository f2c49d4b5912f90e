/*
 * Edits one liability tax account: its quarter balances in the top fields and, in the grid, the
 * rows that break the balance down. The constructor fills the fields from the given model and
 * m_saldos from In20Quadro. Later row changes are made in m_saldos, and preencherGrade rebuilds
 * the grid from it in the same order, so a grid row number is also an index into m_saldos. Search
 * and row editing go through two replaceable functions. On OK the fields are copied into m_conta,
 * checked for a duplicate and validated, and then handed with the rows to a single GravarConta
 * call.
 */
#include "financial/ui/in20/frm_tributo_conta.h"

#include "entities/quadros/tributo_conta_entity.h"
#include "financial/in20/in20_quadro.h"
#include "financial/ui/in20/frm_tributo_saldo.h"
#include "financial/ui/in20/in20_campos.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString tcVar(const QString &name) { return TKVApplication::GetInstance()->GetVar(name).toString(); }

QString tcValor(const TKVCurrency &v) { return v.ToString(2, true); }

// Joins the three parts into one bold line with the middle part in blue. The parts go in as markup
// and get no space added between them, which is why the callers pass the account number as " 1319
// ", with its own blanks.
QLabel *tcTitulo(QWidget *parent, const QString &antes, const QString &azul, const QString &depois)
{
    auto *l = new QLabel(u"<b>"_s + antes + u"<font color=\"#0000FF\">"_s + azul + u"</font>"_s + depois + u"</b>"_s,
                         parent);
    l->setStyleSheet(u"background: white; color: black; padding: 4px"_s);
    return l;
}

} // namespace

TFOLTRAPesquisaDef TFrmTributoConta::DefPesquisaConta()
{
    // The quarter is compared as text, which follows time order because year and quarter have a
    // fixed width: "201504" sorts before "201601" and gets the first list, while "201601" itself
    // already gets the RN390 one. An empty variable also sorts before and gets the first list.
    return tcVar(KVAppVars::IdTrimestre) < u"201601"_s ? TFOLTRAPesquisa::DefContaTributo()
                                                       : TFOLTRAPesquisa::DefContaTributoRN390();
}

// Builds the widgets, sets the default search and row editor, connects the signals and only then
// loads the data. The editor functions can be replaced afterwards, because the handlers look them
// up at the moment of each click.
TFrmTributoConta::TFrmTributoConta(const TTributo_ContaModel &contaLida, const QString &contaInicial, QWidget *parent)
    : TKVfrmDialog(parent), m_conta(contaLida), m_id_ContaInicial(contaInicial)
{
    KVWidgets::Identify(this, u"TFrmTributoConta"_s, u"Conta Passivo - Tributo"_s, {900, 620});
    auto *root = new QVBoxLayout(ClientArea());
    root->setContentsMargins(6, 6, 6, 6);
    root->addWidget(tcTitulo(ClientArea(),
                             u"Contas do Passivo que Registram os Tributos Devidos Lançados na Conta"_s,
                             u" 1319 "_s,
                             u"- Conta Cooperados"_s));
    auto *form = new QFormLayout;
    QWidget *a = ClientArea();
    auto *linhaConta = new QHBoxLayout;
    m_dbeId_Conta = KVWidgets::Named(new QLineEdit(a), u"dbeId_Conta"_s);
    // Each 9 in the mask demands a digit, so Qt reports the edit as finished, and SairDaConta
    // runs, only when all nine digits are there, as in 131919011.
    m_dbeId_Conta->setInputMask(u"999999999;_"_s);
    m_dbeId_Conta->setMaximumWidth(110);
    m_btnPesquisaConta = KVWidgets::Named(new QPushButton(u"..."_s, a), u"btnPesquisaConta"_s);
    m_btnPesquisaConta->setMaximumWidth(30);
    m_lblDescricao = KVWidgets::Named(new QLabel(u"?"_s, a), u"lblDescricao"_s);
    linhaConta->addWidget(m_dbeId_Conta);
    linhaConta->addWidget(m_btnPesquisaConta);
    linhaConta->addWidget(new QLabel(u"Descrição:"_s, a));
    linhaConta->addWidget(m_lblDescricao, 1);
    form->addRow(u"Conta Contábil Passivo:"_s, linhaConta);
    m_edtDtCompetencia = In20Campos::Data(a, u"edtDtCompetencia"_s);
    form->addRow(u"Período de Competência:"_s, m_edtDtCompetencia);
    m_edtValorInicialTrim = In20Campos::Valor(a, u"edtValorInicialTrim"_s);
    form->addRow(u"Valor Início Trimestre:"_s, m_edtValorInicialTrim);
    m_edtValorPagoTrim = In20Campos::Valor(a, u"edtValorPagoTrim"_s);
    form->addRow(u"Total Pago no Trimestre:"_s, m_edtValorPagoTrim);
    m_edtValorAtualMone = In20Campos::Valor(a, u"edtValorAtualMone"_s);
    form->addRow(u"Atualização Monetária:"_s, m_edtValorAtualMone);
    m_edtValorSaldoFinalTrim = In20Campos::Valor(a, u"edtValorSaldoFinalTrim"_s);
    form->addRow(u"Saldo Final Trimestre:"_s, m_edtValorSaldoFinalTrim);
    m_btnObterSaldos = KVWidgets::Named(new QPushButton(u"Obter saldos do Balancete"_s, a), u"btnObterSaldos"_s);
    form->addRow(QString(), m_btnObterSaldos);
    root->addLayout(form);

    root->addWidget(tcTitulo(a,
                             u"Discriminação do Saldo que Compõem o Ativo Não Circulante - Conta"_s,
                             u" 131919011 "_s,
                             u"- Passivo Tributário a Receber de Cooperados"_s));
    m_alNovo = KVWidgets::Named(new QAction(KVRes::LoadIcon(u"KV_RECORDNEW16"_s), u"Novo"_s, this), u"alNovo"_s);
    m_alEditar = KVWidgets::Named(new QAction(KVRes::LoadIcon(u"KV_RECORDEDIT16"_s), u"Editar"_s, this), u"alEditar"_s);
    m_alExcluir = KVWidgets::Named(new QAction(KVRes::LoadIcon(u"KV_DELETE16"_s), u"Excluir"_s, this), u"alExcluir"_s);
    auto *bar = new QToolBar(a);
    KVWindows::SetDefaultBarManagerConfigure(bar);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addActions({m_alNovo, m_alEditar, m_alExcluir});
    root->addWidget(bar);
    // The seven columns have to stay in the order in which preencherGrade appends its items: three
    // descriptive ones, then the four amounts.
    m_grade = new QStandardItemModel(0, 7, this);
    m_grade->setHorizontalHeaderLabels({u"Tipo"_s,
                                        u"Denominação"_s,
                                        u"Período de\nCompetência Tributo"_s,
                                        u"Trimestre\nSaldo Início"_s,
                                        u"Trimestre\nValor Pago"_s,
                                        u"Trimestre\nAt Monetária"_s,
                                        u"Trimestre\nSaldo Final"_s});
    m_cxGrid = In20Campos::Grade(a, m_grade);
    m_cxGrid->horizontalHeader()->setStretchLastSection(true);
    m_cxGrid->setColumnWidth(1, 220);
    m_cxGrid->setColumnWidth(2, 150);
    // The grid shows its own actions as the context menu, so the toolbar and the menu share the
    // same three QActions and are enabled or disabled together.
    m_cxGrid->addActions({m_alNovo, m_alEditar, m_alExcluir});
    root->addWidget(m_cxGrid, 1);

    m_pesquisar = [](const TFOLTRAPesquisaDef &def) { return TFOLTRAPesquisa::Pesquisar(def); };
    // The row is overwritten only when the dialog ends with mrOk, so on cancel the caller's row
    // stays as it was. The account is read from the field when the dialog opens, not when this
    // function is set.
    m_editarLinha = [this](TTributo_SaldoModel &linha, bool novo) {
        TFrmTributoSaldo dialogo(linha, conta(), novo, this);
        if (dialogo.exec() != KVModalResult::mrOk)
            return false;
        linha = dialogo.Linha();
        return true;
    };
    connect(m_btnPesquisaConta, &QPushButton::clicked, this, [this] { PesquisarConta(); });
    connect(m_dbeId_Conta, &QLineEdit::editingFinished, this, [this] { SairDaConta(); });
    connect(m_btnObterSaldos, &QPushButton::clicked, this, [this] { ObterSaldos(true); });
    // The final balance is left out of this list: an amount typed there stands until one of the
    // other three is edited, or the balances are fetched again.
    for (QDoubleSpinBox *e : {m_edtValorInicialTrim, m_edtValorPagoTrim, m_edtValorAtualMone})
        connect(e, &QDoubleSpinBox::editingFinished, this, [this] { CalcularSaldoFinal(); });
    connect(m_alNovo, &QAction::triggered, this, [this] { alNovoExecute(); });
    connect(m_alEditar, &QAction::triggered, this, [this] { alEditarExecute(); });
    connect(m_alExcluir, &QAction::triggered, this, [this] { alExcluirExecute(); });
    connect(m_cxGrid, &QAbstractItemView::doubleClicked, this, [this] { alEditarExecute(); });

    // Filling the fields from code does not raise editingFinished, so loading neither recalculates
    // the final balance nor fetches balances, and the stored amounts appear as they are.
    m_dbeId_Conta->setText(m_conta.AsString(u"Id_Conta"_s));
    In20Campos::MostrarData(m_edtDtCompetencia, m_conta.AsDate(u"dtCompetencia"_s));
    In20Campos::MostrarValor(m_edtValorInicialTrim, m_conta.AsCurrency(u"valorInicialTrim"_s));
    In20Campos::MostrarValor(m_edtValorPagoTrim, m_conta.AsCurrency(u"valorPagoTrim"_s));
    In20Campos::MostrarValor(m_edtValorAtualMone, m_conta.AsCurrency(u"valorAtualMone"_s));
    In20Campos::MostrarValor(m_edtValorSaldoFinalTrim, m_conta.AsCurrency(u"valorSaldoFinalTrim"_s));
    if (!conta().isEmpty()) {
        const QString d = In20Quadro::DescricaoConta(conta());
        m_lblDescricao->setText(d.isEmpty() ? u"?"_s : d);
    }
    // The rows are looked up under the account the dialog was opened with. A new account has no
    // such key and starts with an empty list.
    if (!m_id_ContaInicial.isEmpty())
        m_saldos = In20Quadro::Saldos(m_id_ContaInicial);
    preencherGrade();
    m_dbeId_Conta->setFocus();
}

// The mask's blank characters are not part of text(), so an untouched field gives an empty string
// here.
QString TFrmTributoConta::conta() const { return m_dbeId_Conta->text().trimmed(); }

// Returns the current grid row, or -1 when there is none. The handlers test for this before they
// use the number as an index into m_saldos.
int TFrmTributoConta::LinhaAtual() const
{
    const QModelIndex i = m_cxGrid->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TFrmTributoConta::SetLinhaAtual(int linha)
{
    // A row outside the grid is ignored, which lets preencherGrade pass -1 for an empty list
    // without a check of its own.
    if (linha >= 0 && linha < m_grade->rowCount())
        m_cxGrid->setCurrentIndex(m_grade->index(linha, 0));
}

// Rebuilds the grid from m_saldos and has to be called after each change to that list, as the
// handlers trust the row numbers to match.
void TFrmTributoConta::preencherGrade()
{
    // Read before the rows are removed, because removing them loses the current index.
    const int atual = LinhaAtual();
    // Only the rows go. Clearing the whole model would take the column headers with them.
    m_grade->removeRows(0, m_grade->rowCount());
    for (const TTributo_SaldoModel &m : m_saldos) {
        QList<QStandardItem *> linha;
        const QDate d = m.AsDate(u"dataCompetencia"_s);
        linha << new QStandardItem(m.AsString(u"tipoImposto"_s)) << new QStandardItem(m.AsString(u"nomeImposto"_s))
              << new QStandardItem(d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString());
        // Field order follows the headers: start balance, amount paid, monetary update, final
        // balance.
        for (const char16_t *campo : {u"valorSaldoTrim", u"valorPagoTrim", u"valorAtualMone", u"valorSaldoFinalTrim"}) {
            auto *item = new QStandardItem(tcValor(m.AsCurrency(QString::fromUtf16(campo))));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            linha << item;
        }
        m_grade->appendRow(linha);
    }
    // Keeps the selection near where it was. With three rows and the last (2) deleted, two remain
    // and qMin(2, 1) selects row 1. With the only row deleted, qMin(0, -1) gives -1 and nothing is
    // selected.
    SetLinhaAtual(atual < 0 ? 0 : qMin(atual, m_grade->rowCount() - 1));
    // Asked again after the selection is restored, so that Editar and Excluir are disabled exactly
    // when there is no row to act on.
    const bool temLinha = LinhaAtual() >= 0;
    m_alEditar->setEnabled(temLinha);
    m_alExcluir->setEnabled(temLinha);
}

void TFrmTributoConta::SairDaConta()
{
    const QString d = In20Quadro::DescricaoConta(conta());
    m_lblDescricao->setText(d.isEmpty() ? u"?"_s : d);
    // Balances are fetched only while both start and final are zero, so that passing through the
    // account field does not replace amounts already there.
    if (In20Campos::LerValor(m_edtValorInicialTrim).IsZero() && In20Campos::LerValor(m_edtValorSaldoFinalTrim).IsZero())
        ObterSaldos(false);
}

// Fetches the account's balances from the trial balance. With avisar true, as from the button, a
// missing account is reported and the final balance is recalculated. With false, as when leaving
// the account field, a missing account is passed over silently and the final balance stays as
// fetched. If nothing is found, the fields keep their values.
void TFrmTributoConta::ObterSaldos(bool avisar)
{
    const auto saldos = In20Quadro::SaldosDoBalancete(conta());
    if (!saldos) {
        if (avisar)
            KVWindows::MessageBox(
                u"Conta não encontrada no balancete para obtenção de Saldos."_s, u"Atenção"_s, KVMsg::IconWarning);
        return;
    }
    In20Campos::MostrarValor(m_edtValorInicialTrim, saldos->Inicial);
    In20Campos::MostrarValor(m_edtValorPagoTrim, saldos->Pago);
    In20Campos::MostrarValor(m_edtValorAtualMone, saldos->Atualizacao);
    In20Campos::MostrarValor(m_edtValorSaldoFinalTrim, saldos->Final);
    if (avisar)
        CalcularSaldoFinal();
}

// Derives the final balance from the start, paid and update fields by the account's rule in
// In20Quadro; the row dialog uses a different function for its rows. Writing the result starts no
// further calculation, as the final field is not connected to this method.
void TFrmTributoConta::CalcularSaldoFinal()
{
    In20Campos::MostrarValor(m_edtValorSaldoFinalTrim,
                             In20Quadro::SaldoFinalConta(In20Campos::LerValor(m_edtValorInicialTrim),
                                                         In20Campos::LerValor(m_edtValorPagoTrim),
                                                         In20Campos::LerValor(m_edtValorAtualMone)));
}

void TFrmTributoConta::PesquisarConta()
{
    // An empty result means the search was cancelled, and a missing search function is treated the
    // same way.
    const QString escolhida = m_pesquisar ? m_pesquisar(DefPesquisaConta()) : QString();
    if (escolhida.isEmpty())
        return;
    m_dbeId_Conta->setText(escolhida);
    // Setting the text from code does not raise editingFinished, so the description has to be
    // refreshed here. No balances are fetched on this path.
    const QString d = In20Quadro::DescricaoConta(escolhida);
    m_lblDescricao->setText(d.isEmpty() ? u"?"_s : d);
}

void TFrmTributoConta::alNovoExecute()
{
    TTributo_SaldoModel linha;
    linha.SetValue(u"tipoImposto"_s, u"DIF"_s);
    // The new row starts with type DIF preselected and joins the list only if the editor confirms
    // it.
    if (!m_editarLinha || !m_editarLinha(linha, true))
        return;
    m_saldos.push_back(linha);
    preencherGrade();
    // preencherGrade restores the old selection, so the new row, which is the last one, is
    // selected afterwards.
    SetLinhaAtual(static_cast<int>(m_saldos.size()) - 1);
}

void TFrmTributoConta::alEditarExecute()
{
    const int atual = LinhaAtual();
    if (atual < 0 || !m_editarLinha)
        return;
    // The editor works on a local row, and the list entry is replaced only after confirmation.
    TTributo_SaldoModel linha = m_saldos[size_t(atual)];
    if (!m_editarLinha(linha, false))
        return;
    m_saldos[size_t(atual)] = linha;
    preencherGrade();
    SetLinhaAtual(atual);
}

void TFrmTributoConta::alExcluirExecute()
{
    const int atual = LinhaAtual();
    if (atual < 0)
        return;
    // This reference points into m_saldos and must not be used after the erase below.
    const TTributo_SaldoModel &m = m_saldos[size_t(atual)];
    const QString pergunta = u"Deseja excluir essa discriminação ?\r\n\r\nTipo: "_s + m.AsString(u"tipoImposto"_s) +
                             u"\r\nNome: "_s + m.AsString(u"nomeImposto"_s) + u"\r\nValor Pago Trimestre: "_s +
                             tcValor(m.AsCurrency(u"valorPagoTrim"_s)) + u"\r\n"_s;
    if (KVWindows::MessageBox(pergunta, u"Excluir"_s, KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    // Removes the row from memory only; the shortened list reaches GravarConta when the dialog is
    // confirmed.
    m_saldos.erase(m_saldos.begin() + atual);
    preencherGrade();
}

// Copies the fields into m_conta and leaves its other values, such as operator and quarter, as
// they were loaded. The final balance is taken from its field, not calculated again, so a typed
// amount is kept.
void TFrmTributoConta::paraModelo()
{
    m_conta.SetValue(u"Id_Conta"_s, conta());
    m_conta.SetValue(u"dtCompetencia"_s, In20Campos::LerData(m_edtDtCompetencia));
    m_conta.SetValue(u"valorInicialTrim"_s, In20Campos::LerValor(m_edtValorInicialTrim));
    m_conta.SetValue(u"valorPagoTrim"_s, In20Campos::LerValor(m_edtValorPagoTrim));
    m_conta.SetValue(u"valorAtualMone"_s, In20Campos::LerValor(m_edtValorAtualMone));
    m_conta.SetValue(u"valorSaldoFinalTrim"_s, In20Campos::LerValor(m_edtValorSaldoFinalTrim));
}

// Each failure shows a message and returns before the base handler, so the dialog stays open with
// the user's entries and OK can be pressed again.
void TFrmTributoConta::btnOKClick()
{
    paraModelo();
    const QString id = conta();
    try {
        // The duplicate check runs for a new account or a changed number. Opening 131919011 and
        // confirming it unchanged skips it, since the account would otherwise be found as its own
        // duplicate.
        if ((m_id_ContaInicial.isEmpty() || id != m_id_ContaInicial) && In20Quadro::ContaJaExiste(id)) {
            KVWindows::MessageBox(u"Já existe lançamento para a conta: "_s + id, u"Atenção"_s, KVMsg::IconWarning);
            return;
        }
        TTributo_ContaBLL bll;
        if (!bll.IsValid(m_conta, m_id_ContaInicial.isEmpty())) {
            const QString nome = tcVar(KVAppVars::NomeOperadora);
            KVWindows::AlertBox(bll.GetAlertList(), nome, nome);
            return;
        }
        // The initial account goes along with the model, as m_conta may by now hold a different
        // number.
        In20Quadro::GravarConta(m_conta, m_id_ContaInicial, m_saldos);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    TKVfrmDialog::btnOKClick();
}
