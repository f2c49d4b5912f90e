#include "shell/core/nova_competencia.h"

#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/zq_lib.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "periods/balance/balancete_entity.h"
#include "shell/core/shell_services.h"

#include <QRegularExpression>

namespace {
QString var(QLatin1StringView name)
{
    const TKVApplication *app = TKVApplication::GetInstance();
    return app->HasVar(name) ? app->GetVar(name).toString() : QString();
}
} // namespace

QString TNovaCompetencia::NormalizarRegistro(const QString &registro)
{
    const QString r = KVString::Trim(registro);
    return r.isEmpty() ? r : KVString::StrZero(r, 6);
}

bool TNovaCompetencia::CarregarUltimoTrimestre(const QString &registro, TOperadoraModel &ultimo)
{
    // A registration is six digits; anything else (a half-typed or over-long entry left by focus moving
    // away) cannot be stored, so it finds no quarter instead of reaching the engine as a truncation error.
    static const QRegularExpression seisDigitos(QStringLiteral("^[0-9]{6}$"));
    if (!seisDigitos.match(registro).hasMatch())
        return false;
    auto qry = KVData::CreateQuery();
    qry->SQL = QStringList{QStringLiteral(
        "select first 1 * from operadora where id_operadora = :pid_operadora order by id_trimestre desc")};
    qry->SetParam(QStringLiteral("pid_operadora"), registro);
    qry->Open(QStringLiteral("ler o último trimestre da operadora"));
    if (qry->Eof())
        return false;
    ultimo.GetValuesFromDataset(*qry);
    return true;
}

bool TNovaCompetencia::Validar(TOperadoraModel &dados, TKVAlertList &alertas)
{
    // A registration with a wrong check digit would be stored and filed under it; an
    // empty one or "000000" the rules already report as not given.
    const QString registro = dados.AsString(QStringLiteral("id_operadora"));
    if (!KVString::Empty(registro) && registro != QLatin1String("000000") && !TZQLib::RegistroANSValidar(registro))
        alertas.AddError(QStringLiteral("O Registro ANS informado é inválido."));
    TOperadoraBLL regras;
    regras.IsValid(dados, true);
    alertas.AddAlertList(&regras.GetAlertList());
    return alertas.Count() == 0;
}

QString TNovaCompetencia::Descricao(const char *tabela, const char *chave, const QString &codigo)
{
    const QString c = KVString::Trim(codigo);
    if (c.isEmpty())
        return QString();
    // A code longer than the key column cannot be stored there, so it is simply not
    // found (the engine would refuse to compare it with a truncation error).
    auto tamanho = KVData::CreateQuery();
    tamanho->SQL = QStringList{QStringLiteral("select f.rdb$character_length from rdb$relation_fields rf join "
                                              "rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                                              "where rf.rdb$relation_name = :pTabela and rf.rdb$field_name = :pChave")};
    tamanho->SetParam(QStringLiteral("pTabela"), QString::fromLatin1(tabela).toUpper());
    tamanho->SetParam(QStringLiteral("pChave"), QString::fromLatin1(chave).toUpper());
    tamanho->Open(QStringLiteral("ler o tamanho do código"));
    if (!tamanho->Eof() && !tamanho->FieldValue(0).isNull() && c.size() > tamanho->FieldValue(0).toInt())
        return QString();
    // Table and key names are fixed by the callers; the code is bound.
    auto qry = KVData::CreateQuery();
    qry->SQL = QStringList{QStringLiteral("select descricao from ") + QLatin1String(tabela) +
                           QStringLiteral(" where ") + QLatin1String(chave) + QStringLiteral(" = :pCodigo")};
    qry->SetParam(QStringLiteral("pCodigo"), c);
    qry->Open(QStringLiteral("ler a descrição do código"));
    return qry->Eof() ? QString() : qry->FieldValue(0).toString();
}

QStringList TNovaCompetencia::TrimestresBase(const QString &trimestre, int &selecionado)
{
    selecionado = 0;
    if (trimestre.size() != 6)
        return {};
    // Before any quarter is open there is no current operator to look at.
    if (var(KVAppVars::IdOperadora).isEmpty() || var(KVAppVars::IdTrimestre).isEmpty())
        return {TCompetenciaTrimestral::IncluirBarra(TCompetenciaTrimestral::GetAnterior(trimestre))};
    const TComboCopiarSaldoAnterior base = TBalanceteDAL::CarregarComboCopiarSaldoAnterior(trimestre);
    selecionado = base.Selecionado;
    return base.Itens;
}

void TNovaCompetencia::Criar(const TOperadoraModel &dados, const QString &trimestre, bool copiarTrimestreAnterior)
{
    TKVApplication *app = TKVApplication::GetInstance();
    const QString operadoraAnterior = var(KVAppVars::IdOperadora);
    const QString trimestreAnterior = var(KVAppVars::IdTrimestre);
    const QString operadoraID = dados.AsString(QStringLiteral("id_operadora"));
    try {
        // The row, the variables the creation reads and every section's rows
        // stand or fall together.
        TKVTransaction tx;
        TOperadoraDAL().InserirOperadora(dados, trimestre);
        app->SetVar(KVAppVars::IdOperadora, operadoraID);
        app->SetVar(KVAppVars::IdTrimestre, trimestre);
        auto novo = KVServiceRegistry::Get(ShellServices::NovoTrimestre);
        novo(operadoraID, trimestre, dados.AsString(QStringLiteral("id_modalidade")), copiarTrimestreAnterior);
        tx.Commit();
    } catch (const std::exception &) {
        // The transaction is rolled back; a row left by a creation that wrote
        // outside it goes too.
        try {
            TOperadoraDAL().Excluir(operadoraID, trimestre);
        } catch (const std::exception &) {
        }
        app->SetVar(KVAppVars::IdOperadora, operadoraAnterior);
        app->SetVar(KVAppVars::IdTrimestre, trimestreAnterior);
        throw;
    }
}

QString TNovaCompetencia::AvisoTrimestreAnterior(const QString &operadora, const QString &trimestre)
{
    const QString anterior = TCompetenciaTrimestral::GetAnterior(trimestre);
    if (TOperadoraDAL().ExisteOperadoraCompetencia(operadora, anterior))
        return QString();
    return QStringLiteral("O trimestre anterior ") + TCompetenciaTrimestral::IncluirBarra(anterior) +
           QStringLiteral(" não está cadastrado.") + QStringLiteral("\r\n") +
           QStringLiteral(
               "Para fazer a cópia Cadastral utilize a opção Cadastral / Copiar Cadastral entre Trimestres.");
}
