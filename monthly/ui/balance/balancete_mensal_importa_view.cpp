/*
 * Sets up the inherited import wizard for the current monthly period: the constructor fills in
 * captions, edition key, company data and period, then the saved options if a quarter is open. The
 * overrides swap in the monthly layout settings and place the first focus.
 */
#include "monthly/ui/balance/balancete_mensal_importa_view.h"

#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "monthly/period/competencia_mensal_controller.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "periods/quarterly/balancete_trimestral.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>

using namespace Qt::StringLiterals;

TBalanceteMensalImportaView::TBalanceteMensalImportaView(QWidget *parent) : TZQFrmImportaBalancete(parent)
{
    setObjectName(u"TBalanceteMensalImportaView"_s);
    setWindowTitle(u"Importar Balancete Mensal"_s);
    m_rbXML->setText(u"XML Mensal"_s);
    m_filtroXML = u"Arquivos XML DIOPS Mensal|*.xml|Todos os arquivos|*.*"_s;
    m_mensagemSucesso = u"A importação do balancete foi concluída com sucesso"_s;
    ZQAppKey = TEdicaoBalancete::Mensal;

    // The period id is the registration followed by yyyymm.
    const QString id = TCompetenciaMensalDAO::CompetenciaAtual();
    const TCompetenciaMensalEntity periodo = TCompetenciaMensalController().GetById(id);
    RazaoSocial = periodo.Fnome;
    CNPJ = periodo.Fcnpj;
    OperadoraID = id.left(6);
    // With the id 123456202403, OperadoraID is 123456 and Trimestre gets 202403, a month rather
    // than a quarter.
    Trimestre = id.mid(6, 6);

    // The options row of the quarter open in the program; without one they stay off.
    const TKVApplication *app = TKVApplication::GetInstance();
    // Leaves the constructor early, so only code that depends on the open quarter may follow this
    // test.
    if (!app->HasVar(KVAppVars::IdOperadora) || !app->HasVar(KVAppVars::IdTrimestre))
        return;
    const BalanceteTrimestral::TOpcoesImportacao opcoes = BalanceteTrimestral::LerOpcoesImportacao();
    NaoValidar7oDig = opcoes.NaoValidar7oDig;
    BalanceteZeroEsq = opcoes.BalanceteZeroEsq;
    SetNomeArquivo(opcoes.NomeArquivo);
}

const char *TBalanceteMensalImportaView::ConfiguracaoLayoutMensal(TTipoArquivo tipo)
{
    // A type other than XML and Excel falls to the CSV layout.
    switch (tipo) {
    case TTipoArquivo::tpArqXML:
        return "Mensal/LayoutBalanceteXML";
    case TTipoArquivo::tpArqExcel:
        return "Mensal/LayoutBalanceteExcel";
    default:
        return "Mensal/LayoutBalanceteCSV";
    }
}

void TBalanceteMensalImportaView::ExibirLayout(TTipoArquivo tipo)
{
    ExibirLayoutDaEdicao(tipo, ConfiguracaoLayoutMensal(tipo));
}

void TBalanceteMensalImportaView::showEvent(QShowEvent *event)
{
    TZQFrmImportaBalancete::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // skipping them leaves the focus where the user had it.
    if (!event->spontaneous())
        m_edtNomeArquivo->setFocus();
}
