/*
 * Edits one counterpart through m_edicao, which is loaded first and then feeds the header edits
 * and the grid. The grid's model works on m_edicao directly, whereas the registration and the name
 * live in their edits until Conferir copies them back and validates. m_registroProcurado remembers
 * the registration the shown name belongs to, so the name is looked up again only when the
 * registration changes.
 */
#include "financial/ui/crc/frm_creditos_debitos_crc.h"

#include "entities/ui/lookup/foltra_pesquisa.h"
#include "financial/ui/crc/crc_grade_models.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_campo_limitado.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmCreditosDebitosCRC::TFrmCreditosDebitosCRC(int id, QWidget *parent) : TLinhaEditDialog(parent)
{
    KVWidgets::Identify(
        this,
        u"TFrmCreditosDebitosCRC"_s,
        u"Créditos e Débitos com Operadoras para Apuração do Capital Referente ao Risco de Crédito (Parcela 1.1)"_s,
        {900, 600});
    // Must precede the widgets: the texts of both edits and the rows of the grid are taken from
    // the loaded data.
    m_edicao.Carregar(id);

    auto *v = new QVBoxLayout(ClientArea());
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(new QLabel(u"Registro ANS:"_s, ClientArea()));
    m_edtRegistroANS = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtRegistroANS"_s);
    KVCampoLimitado::Limitar(m_edtRegistroANS, 6, u"Registro ANS"_s);
    m_edtRegistroANS->setMaximumWidth(90);
    m_edtRegistroANS->setText(m_edicao.RegistroANS);
    // For an existing row the stored registration counts as already looked up, so leaving the edit
    // untouched keeps the stored name. For a new one (id -1) it starts empty, so the first
    // registration typed triggers the lookup.
    m_registroProcurado = id < 0 ? QString() : m_edicao.RegistroANS;
    m_btnPesquisar = KVWidgets::LookupButton(ClientArea(), u"btnPesquisar"_s);
    m_edtNome = KVWidgets::Named(new QLineEdit(ClientArea()), u"edtNome"_s);
    KVCampoLimitado::Limitar(m_edtNome, 60, u"Nome"_s);
    m_edtNome->setText(m_edicao.Nome);
    cabecalho->addWidget(m_edtRegistroANS);
    cabecalho->addWidget(m_btnPesquisar);
    cabecalho->addWidget(m_edtNome, 1);
    v->addLayout(cabecalho);

    m_cxGrid = QuadroGradeView::Grade(ClientArea(), u"cxGrid"_s, false, {});
    // The model refers to m_edicao and does not copy it, so amounts typed in the grid need no
    // transfer before validation.
    m_modelo = new TCamposCRCGradeModel(
        m_edicao,
        {{u"Campo"_s, u"Campo"_s, false}, {u"Descricao"_s, u"Descrição"_s, false}, {u"Valor"_s, u"Valor"_s, true}},
        this);
    m_cxGrid->SetDataModel(m_modelo);
    m_modelo->Atualizar();
    QuadroGradeView::DefinirColunas(m_cxGrid,
                                    {{u"Campo"_s, u"Campo"_s, false, 70},
                                     {u"Descricao"_s, u"Descrição"_s, false, 540},
                                     {u"Valor"_s, u"Valor"_s, true, 150}});
    m_cxGrid->setWordWrap(true);
    m_cxGrid->verticalHeader()->setDefaultSectionSize(50);
    m_cxGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QuadroGradeView::ProximaLinhaNoEnter(m_cxGrid);
    // The model reports a value it could not store through this signal, and the dialog turns it
    // into a warning.
    connect(m_modelo, &TQuadroGradeModel::FalhaAoGravar, this, [this](const QString &mensagem) {
        KVWindows::MessageBox(mensagem, u"Atenção"_s, KVMsg::IconWarning);
    });
    v->addWidget(m_cxGrid, 1);

    connect(m_edtRegistroANS, &QLineEdit::editingFinished, this, &TFrmCreditosDebitosCRC::edtRegistroANSExit);
    connect(m_btnPesquisar, &QToolButton::clicked, this, &TFrmCreditosDebitosCRC::btnPesquisarClick);
    // Deferred to the event loop, so the focus is set after construction has finished and not lost
    // while the dialog is being shown.
    QTimer::singleShot(0, m_edtRegistroANS, qOverload<>(&QWidget::setFocus));
}

void TFrmCreditosDebitosCRC::procurarNome()
{
    // Recorded before the lookup, so that leaving the edit again with the same number does not
    // replace a name corrected by hand.
    m_registroProcurado = m_edtRegistroANS->text();
    m_edtNome->setText(CreditosDebitosCRCQuadro::NomeDaOperadora(m_edtRegistroANS->text()));
}

void TFrmCreditosDebitosCRC::edtRegistroANSExit()
{
    // Normalised before the comparison with m_registroProcurado, so the same registration typed in
    // another form does not count as a change.
    const QString seis = CreditosDebitosCRCQuadro::RegistroSeisDigitos(m_edtRegistroANS->text());
    m_edtRegistroANS->setText(seis);
    // Leaving the edit without changing the registration keeps the name shown.
    if (seis != m_registroProcurado)
        procurarNome();
}

void TFrmCreditosDebitosCRC::btnPesquisarClick()
{
    const QString escolhida = TFOLTRAPesquisa::OperadoraANS();
    // An empty answer means no operator was chosen; both edits stay as they were.
    if (escolhida.isEmpty())
        return;
    m_edtRegistroANS->setText(escolhida);
    // Setting the text from code does not emit editingFinished, so the name has to be looked up
    // explicitly.
    procurarNome();
}

bool TFrmCreditosDebitosCRC::Conferir()
{
    // A value still being typed is posted first.
    m_cxGrid->setFocus();
    // The two edits are not bound to m_edicao; without these copies Validar would check the values
    // as loaded.
    m_edicao.RegistroANS = m_edtRegistroANS->text().trimmed();
    m_edicao.Nome = m_edtNome->text();
    const TCreditosDebitosCRCEdicao::TResultado r = m_edicao.Validar();
    if (!r.Mensagem.isEmpty()) {
        KVWindows::MessageBox(r.Mensagem, u"Atenção"_s, KVMsg::IconWarning);
        using F = TCreditosDebitosCRCEdicao::TFoco;
        // Any focus other than the registration or the name leads to the grid. The casts give the
        // branches of the conditional a common pointer type.
        QWidget *foco = r.Foco == F::Registro ? static_cast<QWidget *>(m_edtRegistroANS)
                        : r.Foco == F::Nome   ? static_cast<QWidget *>(m_edtNome)
                                              : static_cast<QWidget *>(m_cxGrid);
        foco->setFocus();
        return false;
    }
    return true;
}

// Saves m_edicao as Conferir left it, so it has to run after Conferir has succeeded; otherwise
// changes to the registration and the name would be missing.
void TFrmCreditosDebitosCRC::Gravar() { m_edicao.Salvar(); }

void TFrmCreditosDebitosCRC::MostrarFalhaAoGravar(const std::exception &erro)
{
    KVWindows::MessageBox(QString::fromUtf8(erro.what()), u"Erro"_s, KVMsg::IconStop);
}
