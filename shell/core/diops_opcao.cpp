/*
 * Reads, completes, checks and stores the rows of the Opcao table. For the options dialog the
 * order is AbrirOpcao, then Validar, then Gravar with the flag AbrirOpcao returned, all working on
 * one row that the caller owns. TOpcaoImportaBalancete holds its own row instead: the constructor
 * finds or prepares it and Gravar writes it back. Switches are stored as the texts "S" and "N".
 */
#include "shell/core/diops_opcao.h"

#include "entities/reference/tb_municipio_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_system_strings.h"
#include "transmission/proxy/zq_proxy_opcao.h"

namespace {
// HasVar is asked first, so a variable that was never set reads as empty text.
QString optionVar(QLatin1StringView name)
{
    const TKVApplication *app = TKVApplication::GetInstance();
    return app->HasVar(name) ? app->GetVar(name).toString() : QString();
}
} // namespace

namespace DiopsOpcao {

bool AbrirOpcao(TOpcaoModel &row)
{
    TKVQueryPtr q = KVData::CreateQuery(
        QStringLiteral(" select * from opcao Where OpcaoID = 1"), true, QStringLiteral("ler as opções"));
    // Cleared first, so that nothing from an earlier load survives when the query finds no row.
    row.Clear();
    const bool novo = q->Eof();
    if (novo)
        row.SetValue(QStringLiteral("OpcaoID"), 1);
    else
        row.GetValuesFromDataset(*q);
    // Runs for new and stored rows alike and fills only empty columns, so a stored "S" stays. The
    // change is in memory until Gravar writes the row.
    for (const char *column : {"HABILITARSMTP",
                               "RN322_7oDig",
                               "UtilizarProxy",
                               "GeraTAGPESL",
                               "GeraTAGCobertura",
                               "enviar_xml_sem_validar",
                               "importar_sem_validar_sinal"})
        if (row.AsString(QString::fromLatin1(column)).isEmpty())
            row.SetValue(QString::fromLatin1(column), QStringLiteral("N"));
    return novo;
}

QStringList Paginas(const QString &trimestre, bool comValidacaoMovPESL)
{
    QStringList paginas{QStringLiteral("Importação"), QStringLiteral("Validação arquivo XML")};
    // Quarters compare as text: "201604" gets the XML page below but not this one, "201701" can
    // get both, and an empty quarter gets neither.
    if (trimestre >= u"201701" && comValidacaoMovPESL)
        paginas << QStringLiteral("Validação Mov. Eventos Indenizáveis");
    if (trimestre >= u"201601")
        paginas << QStringLiteral("Geração do XML");
    paginas << QStringLiteral("Relatórios") << QStringLiteral("Dados Padrão") << QStringLiteral("Tema Visual")
            << QStringLiteral("Servidor Proxy") << QStringLiteral("Servidor SMTP");
    return paginas;
}

bool Validar(const TOpcaoModel &row, TKVAlertList &alerts)
{
    // Trimmed, so a value made only of spaces counts as missing. The password check below does not
    // trim, because spaces may belong to a password.
    const auto vazio = [&row](const char *col) {
        return KVString::Trim(row.AsString(QString::fromLatin1(col))).isEmpty();
    };
    const auto zero = [&row](const char *col) { return row.AsInteger(QString::fromLatin1(col)) == 0; };
    // Runs whatever the SMTP switch says and reports into the same list.
    ZQProxyOpcao::Validar(row, alerts);
    if (KVString::ToBoolean(row.AsString(QStringLiteral("HabilitarSMTP")))) {
        if (vazio("SMTPServidor"))
            alerts.AddError(QStringLiteral("O servidor SMTP não foi informado."));
        if (zero("SMTPPorta"))
            alerts.AddError(QStringLiteral("A Porta SMTP não foi informada."));
        if (row.AsString(QStringLiteral("SMTPSenha")).isEmpty())
            alerts.AddError(QStringLiteral("A Senha do SMTP não foi informada."));
        if (vazio("SMTPUsuario"))
            alerts.AddError(QStringLiteral("O usuário SMTP não foi informado."));
    }
    // The municipality is looked up only when the option is "S"; otherwise a leftover MunicipioID
    // is ignored.
    if (row.AsString(QStringLiteral("OpcaoMunicipio")) == u"S" &&
        !TTB_MunicipioDAL().ExistisMunicipio(row.AsInteger(QStringLiteral("MunicipioID"))))
        alerts.AddError(QStringLiteral("Município inválido."));
    // Counts the whole list, so entries the caller left in it also make the result false.
    return alerts.Count() == 0;
}

void Gravar(TOpcaoModel &row, bool novo)
{
    TOpcaoDAL dal;
    // The flag must be the one AbrirOpcao gave for this same row, since it alone chooses between
    // insert and update.
    if (novo)
        dal.Insert(row);
    else
        dal.Update(row);
}

} // namespace DiopsOpcao

TOpcaoImportaBalancete::TOpcaoImportaBalancete()
{
    m_existe = m_dal.GetAtivo(m_model);
    if (m_existe)
        return;
    // The new row is only prepared here, bound to the current operator and quarter; Gravar is what
    // stores it.
    m_model.SetValue(QStringLiteral("OpcaoID"), KVData::GetNextId(QStringLiteral("Opcao"), QStringLiteral("OpcaoID")));
    m_model.SetValue(QStringLiteral("id_operadora"), optionVar(KVAppVars::IdOperadora));
    m_model.SetValue(QStringLiteral("id_trimestre"), optionVar(KVAppVars::IdTrimestre));
}

bool TOpcaoImportaBalancete::NaoValidar7oDig() const
{
    return m_existe && m_model.AsString(QStringLiteral("RN322_7oDig")) == QStringLiteral("S");
}

QString TOpcaoImportaBalancete::NomeArquivo() const
{
    return m_existe ? m_model.AsString(QStringLiteral("nome_arquivo_balancete")) : QString();
}

bool TOpcaoImportaBalancete::ZeroEsquerda() const
{
    return m_existe && m_model.AsString(QStringLiteral("BalanceteZeroEsq")) == QStringLiteral("S");
}

void TOpcaoImportaBalancete::Gravar(bool zeroEsquerda, const QString &nomeArquivo)
{
    m_model.SetValue(QStringLiteral("BalanceteZeroEsq"), zeroEsquerda ? QStringLiteral("S") : QStringLiteral("N"));
    m_model.SetValue(QStringLiteral("nome_arquivo_balancete"), nomeArquivo.left(255));
    // One call serves both the row found by the constructor and the one it prepared.
    m_dal.InsertOrUpdate(m_model);
}
