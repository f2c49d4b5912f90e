#include "shell/core/diops_main_sessao.h"

#include "entities/model/zq_lib.h"
#include "entities/quadros/cobert_assist_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "shell/core/diops_main_dados.h"
#include "shell/core/zq_main.h"
#include "database/foltra_db_template.h"
#include "database/foltra_db_update.h"
#include "database/foltra_model_dados.h"
#include "database/zq_database_choice.h"

#include <QFileInfo>

namespace {

const QString kSessaoBr = QStringLiteral("\r\n");

TKVApplication *sessaoApp() { return TKVApplication::GetInstance(); }

QString sessaoVar(const QString &name)
{
    return sessaoApp()->HasVar(name) ? sessaoApp()->GetVar(name).toString() : QString();
}

int sessaoAvisar(const QString &text, const QString &caption)
{
    return KVUserInterface::Current().MessageBox(text, caption, KVMsg::OK | KVMsg::IconWarning);
}

} // namespace

TDiopsMainSessao::TDiopsMainSessao(TZQMain &zqMain, IDiopsMainJanela &janela) : m_zqMain(zqMain), m_janela(janela) {}

bool TDiopsMainSessao::Conectado()
{
    TKVDBConnection *registro = TKVDBConnection::GetInstance();
    if (registro->ConnectionCount() == 0)
        return false;
    TKVConnection *conn = registro->GetConnection(QStringLiteral("default"));
    return conn && conn->Connected();
}

void TDiopsMainSessao::EsquecerExibidos()
{
    m_operadoraExibida.clear();
    m_trimestreExibido.clear();
}

bool TDiopsMainSessao::AbrirNoInicio(bool primeiroAcesso, bool bancoValido)
{
    QString nome = sessaoVar(KVAppVars::NomeBancoDados);
    if (primeiroAcesso && !QFileInfo::exists(nome)) {
        CriarBancoDados(nome);
        m_zqMain.SalvarINI();
        m_zqMain.LerINI();
        nome = sessaoVar(KVAppVars::NomeBancoDados);
    }
    if (!bancoValido) {
        sessaoAvisar(m_zqMain.m_erro, QStringLiteral("Banco de Dados inválido"));
        return false;
    }
    if (!QFileInfo::exists(nome)) {
        sessaoAvisar(QStringLiteral("O último Banco de Dados utilizado do \"") + sessaoApp()->ProductName() +
                         QStringLiteral("\" ") + nome + QStringLiteral("\" não foi encontrado.") + kSessaoBr +
                         kSessaoBr +
                         QStringLiteral("O formulário para informar a localização será aberto automaticamente."),
                     QStringLiteral("Atenção"));
        if (!AbrirArquivoBancoDados())
            return false;
    } else if (ZQDatabaseChoice::InUseByAnotherCopy(nome)) {
        // A second copy: the other one keeps the file; this one may open or create another.
        if (!OutroBancoDados(nome))
            return false;
    } else if (!ConectarBancoDados()) {
        return false;
    }
    Tdmdb2::Instance()->ConfigureAPIClient();
    return true;
}

bool TDiopsMainSessao::ConectarBancoDados()
{
    m_janela.HabilitarAcoes(false, false);
    const QString nome = sessaoVar(KVAppVars::NomeBancoDados);
    try {
        m_bancoRecusado = false;
        m_zqMain.AbrirBancoDados(TZQAppKey::Foltra);
        m_janela.MostrarBancoDados(nome);
        if (!m_zqMain.BancoPertenceAPP(sessaoApp()->ProductKey(), nome)) {
            m_bancoRecusado = true;
            m_janela.HabilitarAcoes(false, false);
            return false;
        }
        // A step that failed was shown in its own window and rolled back: working on a
        // schema that stopped half-way would fail later in less clear ways.
        if (!TFOLTRADBUpdate().Execute())
            throw EKVError(QStringLiteral("A atualização da estrutura do banco de dados não foi concluída."));
        m_janela.ConfigurarTema();
    } catch (const std::exception &e) {
        const QString frase = QStringLiteral("Não foi possível abrir o Banco de Dados \"") + nome +
                              QStringLiteral("\".");
        const QString mensagem = KVException::Texto(e);
        // The opening's own text begins with the same sentence: it is said once.
        if (mensagem.startsWith(frase))
            throw EKVError(mensagem);
        throw EKVError(frase + kSessaoBr + kSessaoBr + mensagem);
    }
    m_zqMain.SalvarINI();
    avisarProtecao();
    return true;
}

void TDiopsMainSessao::avisarProtecao()
{
    // Opened, but without its part of the lock beside the file (a file system without
    // record locks, another user's lock file): said once per file and text, never silently.
    TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default"));
    const QString aviso = conn ? conn->AvisoDeUso() : QString();
    if (aviso.isEmpty() || m_avisosMostrados.contains(conn->Database + aviso))
        return;
    m_avisosMostrados.insert(conn->Database + aviso);
    sessaoAvisar(aviso, QStringLiteral("Atenção"));
}

bool TDiopsMainSessao::CriarBancoDados(const QString &nomeArquivo)
{
    // Written under a temporary name and put in place only when complete.
    FOLTRADBTemplate::CreateDatabase(nomeArquivo);
    return true;
}

bool TDiopsMainSessao::CriarNovoEscolhido()
{
    const QString anterior = sessaoVar(KVAppVars::NomeBancoDados);
    if (!m_zqMain.NovoArquivo(TZQAppKey::Foltra))
        return false;
    try {
        CriarBancoDados(sessaoVar(KVAppVars::NomeBancoDados));
    } catch (...) {
        // Nothing was made: the program still names the database it had.
        sessaoApp()->SetVar(KVAppVars::NomeBancoDados, anterior);
        throw;
    }
    return true;
}

bool TDiopsMainSessao::NovoBancoDados()
{
    if (!CriarNovoEscolhido())
        return false;
    if (!ConectarBancoDados())
        return false;
    CarregarOperadoraTrimestre();
    m_zqMain.SalvarINI();
    return true;
}

bool TDiopsMainSessao::OutroBancoDados(const QString &emUso)
{
    const int resposta = KVUserInterface::Current().MessageBox(ZQDatabaseChoice::InUseText(emUso),
                                                               QStringLiteral("Banco de dados em uso"),
                                                               KVMsg::YesNoCancel | KVMsg::IconWarning);
    if (resposta == KVMsg::IdYes)
        return AbrirArquivoBancoDados();
    // A new file is created and opened; its operator and quarter load as for any start.
    if (resposta == KVMsg::IdNo)
        return CriarNovoEscolhido() && ConectarBancoDados();
    return false;
}

bool TDiopsMainSessao::AbrirArquivoBancoDados()
{
    if (!m_zqMain.AbrirArquivo(TZQAppKey::Foltra))
        return false;
    if (!ConectarBancoDados())
        return false;
    m_zqMain.SalvarINI();
    return true;
}

void TDiopsMainSessao::DesconectarBancoDados()
{
    m_janela.OcultarQuadro();
    m_zqMain.FecharBancoDados();
}

void TDiopsMainSessao::FecharArquivo()
{
    // Disconnected first, so that the actions that need a connection see it closed.
    DesconectarBancoDados();
    m_bancoRecusado = false;
    m_janela.HabilitarAcoes(false, false);
}

bool TDiopsMainSessao::CarregarOperadoraTrimestre()
{
    m_janela.HabilitarAcoes(true, false);
    const QString aviso = DiopsMainDados::CarregarSelecaoAtual();
    if (!aviso.isEmpty()) {
        sessaoAvisar(aviso, QStringLiteral("Atenção"));
        if (!SelecionarOperadoraCompetencia())
            return false;
    }
    m_janela.MostrarCabecalho();
    m_janela.CarregarMenu();
    m_janela.HabilitarAcoes(true, true);
    m_operadoraExibida = sessaoVar(KVAppVars::IdOperadora);
    m_trimestreExibido = sessaoVar(KVAppVars::IdTrimestre);
    // The quarter is loaded: a failed correction of its coverage rows is reported,
    // and the backup settings are still made sure of.
    try {
        TCobert_AssistDAL().CorrigirErro();
    } catch (const std::exception &e) {
        sessaoAvisar(QString::fromUtf8(e.what()), QStringLiteral("Erro"));
    }
    TZQLib::UpdateBackupConfigDadosDefault(TKVDBConnection::GetInstance()->GetConnection(), m_operadoraExibida);
    return true;
}

bool TDiopsMainSessao::SelecionarOperadoraCompetencia()
{
    const QString opAntes = m_operadoraExibida;
    const QString triAntes = m_trimestreExibido;
    const bool confirmada = m_janela.MostrarSelecao();
    if (m_zqMain.m_excluiuAtual)
        m_janela.HabilitarAcoes(true, false);
    if (confirmada)
        return true;
    // The dialog may have changed the current operator or quarter before it was
    // cancelled: the window then shows what the views would read.
    if (!m_zqMain.m_excluiuAtual && !opAntes.isEmpty() &&
        (sessaoVar(KVAppVars::IdOperadora) != opAntes || sessaoVar(KVAppVars::IdTrimestre) != triAntes)) {
        if (CarregarOperadoraTrimestre())
            m_janela.AbrirQuadro();
    }
    return false;
}
