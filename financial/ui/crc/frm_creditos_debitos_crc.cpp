#include "financial/ui/crc/frm_creditos_debitos_crc.h"

#include "entities/ui/lookup/foltra_pesquisa.h"
#include "financial/ui/crc/crc_grade_models.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_grid_view.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmCreditosDebitosCRC::TFrmCreditosDebitosCRC(int m_id, QWidget *parent) : TKVfrmDialog(parent)
{
    setObjectName(u"TFrmCreditosDebitosCRC"_s);
    setWindowTitle(u"Créditos e Débitos com Operadoras para Apuração do Capital Referente ao Risco de Crédito (Parcela 1.1)"_s);
    resize(900, 600);
    m_edicao.Carregar(m_id);

    auto *v = new QVBoxLayout(ClientArea());
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(new QLabel(u"Registro ANS:"_s, ClientArea()));
    edtRegistroANS = new QLineEdit(ClientArea());
    edtRegistroANS->setObjectName(u"edtRegistroANS"_s);
    edtRegistroANS->setMaxLength(6);
    edtRegistroANS->setMaximumWidth(90);
    edtRegistroANS->setText(m_edicao.RegistroANS);
    m_registroProcurado = m_id < 0 ? QString() : m_edicao.RegistroANS;
    btnPesquisar = new QToolButton(ClientArea());
    btnPesquisar->setObjectName(u"btnPesquisar"_s);
    btnPesquisar->setText(u"..."_s);
    edtNome = new QLineEdit(ClientArea());
    edtNome->setObjectName(u"edtNome"_s);
    edtNome->setMaxLength(60);
    edtNome->setText(m_edicao.Nome);
    cabecalho->addWidget(edtRegistroANS);
    cabecalho->addWidget(btnPesquisar);
    cabecalho->addWidget(edtNome, 1);
    v->addLayout(cabecalho);

    cxGrid = QuadroGradeView::Grade(ClientArea(), u"cxGrid"_s, false, {});
    m_modelo = new TCreditosDebitosCRCGradeModel(m_edicao, this);
    cxGrid->SetDataModel(m_modelo);
    m_modelo->Atualizar();
    QuadroGradeView::DefinirColunas(cxGrid, {{u"Campo"_s, u"Campo"_s, false, 70},
                                             {u"Descricao"_s, u"Descrição"_s, false, 540},
                                             {u"Valor"_s, u"Valor"_s, true, 150}});
    cxGrid->setWordWrap(true);
    cxGrid->verticalHeader()->setDefaultSectionSize(50);
    cxGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QuadroGradeView::ProximaLinhaNoEnter(cxGrid);
    connect(m_modelo, &TQuadroGradeModel::FalhaAoGravar, this,
            [this](const QString &mensagem) { KVWindows::MessageBox(mensagem, u"Atenção"_s, KVMsg::IconWarning); });
    v->addWidget(cxGrid, 1);

    connect(edtRegistroANS, &QLineEdit::editingFinished, this, &TFrmCreditosDebitosCRC::edtRegistroANSExit);
    connect(btnPesquisar, &QToolButton::clicked, this, &TFrmCreditosDebitosCRC::btnPesquisarClick);
    QTimer::singleShot(0, edtRegistroANS, qOverload<>(&QWidget::setFocus));
}

void TFrmCreditosDebitosCRC::procurarNome()
{
    m_registroProcurado = edtRegistroANS->text();
    edtNome->setText(CreditosDebitosCRCQuadro::NomeDaOperadora(edtRegistroANS->text()));
}

void TFrmCreditosDebitosCRC::edtRegistroANSExit()
{
    const QString seis = CreditosDebitosCRCQuadro::RegistroSeisDigitos(edtRegistroANS->text());
    edtRegistroANS->setText(seis);
    // Leaving the edit without changing the registration keeps the name shown.
    if (seis != m_registroProcurado)
        procurarNome();
}

void TFrmCreditosDebitosCRC::btnPesquisarClick()
{
    const QString escolhida = TFOLTRAPesquisa::OperadoraANS();
    if (escolhida.isEmpty())
        return;
    edtRegistroANS->setText(escolhida);
    procurarNome();
}

void TFrmCreditosDebitosCRC::btnOKClick()
{
    // A value still being typed is posted first.
    cxGrid->setFocus();
    m_edicao.RegistroANS = edtRegistroANS->text().trimmed();
    m_edicao.Nome = edtNome->text();
    const TCreditosDebitosCRCEdicao::TResultado r = m_edicao.Validar();
    if (!r.Mensagem.isEmpty()) {
        KVWindows::MessageBox(r.Mensagem, u"Atenção"_s, KVMsg::IconWarning);
        using F = TCreditosDebitosCRCEdicao::TFoco;
        QWidget *foco = r.Foco == F::Registro ? static_cast<QWidget *>(edtRegistroANS)
                        : r.Foco == F::Nome   ? static_cast<QWidget *>(edtNome)
                                              : static_cast<QWidget *>(cxGrid);
        foco->setFocus();
        return;
    }
    try {
        m_edicao.Salvar();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    TKVfrmDialog::btnOKClick();
}
