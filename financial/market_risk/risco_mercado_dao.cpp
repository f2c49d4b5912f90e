/*
 * Stores, reads and checks the market-risk lines of a quarter. Typed values pass through
 * PrazoEmMeses and Validar, and Salvar then inserts or updates the line through the data-access
 * class; Carregar brings the quarter's lines back with their account descriptions. Validar,
 * DescricaoConta and Salvar each follow one of two rules, depending on whether the account list is
 * installed: the account must be in it, or it is accepted without a description. A change to that
 * rule has to reach all three.
 */
#include "financial/market_risk/risco_mercado_dao.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/market_risk/risco_mercado_conta_dao.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"
#include "database/foltra_reference_lists.h"

#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Fills the seven parameters that the insert and the update have in common, so both statements
// must keep these names. The key is left to Update, the one statement of the two that uses it.
void riscoParametros(TKVQuery &q, const TRiscoMercadoEntity &e)
{
    TZQLib::AtribuiOperadoraTrimestre(q, e.Id_operadora, e.Id_Trimestre);
    q.SetParam(u"pConta_Contabil"_s, e.Conta_Contabil);
    q.SetParam(u"pValor"_s, e.Valor.RoundTo(2).ToDecimalText(2));
    q.SetParam(u"pSinal"_s, e.Sinal);
    q.SetParam(u"pPrazo_Medio"_s, e.Prazo_Medio);
    q.SetParam(u"pIndexador"_s, e.Indexador);
}

// Reads the row the query stands on without moving it; callers test Eof first. The query must
// select every column named here, as Carregar does with Risco_Mercado.* beside its joined columns.
std::unique_ptr<TRiscoMercadoEntity> riscoLer(TKVQuery &q)
{
    auto e = std::make_unique<TRiscoMercadoEntity>();
    e->Risco_Mercado_Id = q.FieldByName(u"RISCO_MERCADO_ID"_s).toLongLong();
    e->Id_operadora = q.FieldByName(u"ID_OPERADORA"_s).toString();
    e->Id_Trimestre = q.FieldByName(u"ID_TRIMESTRE"_s).toString();
    e->Conta_Contabil = q.FieldByName(u"CONTA_CONTABIL"_s).toString();
    e->Valor = QuadroValor::FromField(q.FieldByName(u"VALOR"_s));
    e->Sinal = q.FieldByName(u"SINAL"_s).toString();
    e->Prazo_Medio = q.FieldByName(u"PRAZO_MEDIO"_s).toInt();
    e->Indexador = q.FieldByName(u"INDEXADOR"_s).toString();
    return e;
}

} // namespace

void TRiscoMercadoDAO::Insert(const TRiscoMercadoEntity &Entity)
{
    try {
        if (!m_insert) {
            m_insert = KVData::CreateQuery();
            // The key is absent from the column list because the database assigns it. Entity is
            // not changed, so the caller has to read the line again to learn its key.
            m_insert->SQL
                << u"INSERT INTO RISCO_MERCADO(Id_operadora, id_Trimestre, Conta_Contabil, Valor, Sinal, Prazo_Medio, Indexador)"_s
                << u"VALUES(:pId_Operadora, :pId_Trimestre, :pConta_Contabil, :pValor, :pSinal, :pPrazo_Medio, :pIndexador)"_s;
        }
        riscoParametros(*m_insert, Entity);
        m_insert->ExecSQL(u"incluir a linha do risco de mercado"_s);
    } catch (const EKVError &e) {
        throw EKVError(u"Erro "_s + e.message());
    }
}

void TRiscoMercadoDAO::Update(const TRiscoMercadoEntity &Entity)
{
    try {
        TKVQueryPtr q = KVData::CreateQuery();
        q->SQL << u"UPDATE RISCO_MERCADO SET"_s << u"Id_operadora = :pId_operadora,"_s
               << u"id_Trimestre = :pId_Trimestre,"_s << u"Conta_Contabil = :pConta_Contabil,"_s
               << u"Valor = :pValor,"_s << u"Sinal = :pSinal,"_s << u"Prazo_Medio = :pPrazo_Medio,"_s
               << u"Indexador = :pIndexador"_s << u"WHERE Risco_mercado_ID = :pRisco_Mercado_Id"_s;
        riscoParametros(*q, Entity);
        q->SetParam(u"pRisco_Mercado_Id"_s, Entity.Risco_Mercado_Id);
        q->ExecSQL(u"gravar a linha do risco de mercado"_s);
    } catch (const EKVError &e) {
        throw EKVError(u"Erro "_s + e.message());
    }
}

std::unique_ptr<TRiscoMercadoEntity> TRiscoMercadoDAO::Load(qint64) { return std::make_unique<TRiscoMercadoEntity>(); }

void TRiscoMercadoDAO::Delete(qint64 RiscoMercadoId)
{
    TKVQueryPtr q = KVData::CreateQuery(u"DELETE FROM RISCO_MERCADO WHERE RISCO_MERCADO_ID = :pRisco_Mercado_Id"_s);
    q->SetParam(u"pRisco_Mercado_Id"_s, RiscoMercadoId);
    q->ExecSQL(u"excluir a linha do risco de mercado"_s);
}

std::unique_ptr<TRiscoMercadoEntity> TRiscoMercadoDAO::LoadByContaContabil(const TRiscoMercadoEntity &Entity)
{
    TKVQueryPtr q = KVData::CreateQuery();
    // An account may repeat within a quarter; the ordering makes the line with the lowest key the
    // one returned.
    q->SQL << u"SELECT * FROM RISCO_MERCADO WHERE"_s
           << u"ID_OPERADORA = :pId_Operadora AND ID_TRIMESTRE = :pId_trimestre AND CONTA_CONTABIL = :pConta_Contabil"_s
           << u"ORDER BY RISCO_MERCADO_ID"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q, Entity.Id_operadora, Entity.Id_Trimestre);
    q->SetParam(u"pConta_Contabil"_s, Entity.Conta_Contabil);
    q->Open(u"ler a linha do risco de mercado"_s);
    return q->Eof() ? nullptr : riscoLer(*q);
}

std::unique_ptr<TRiscoMercadoEntity> TRiscoMercadoDAO::Find(qint64 RiscoMercadoId)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"SELECT * FROM RISCO_MERCADO WHERE"_s << u"RISCO_MERCADO_ID = :pRisco_Mercado_id"_s;
    q->SetParam(u"pRisco_Mercado_id"_s, RiscoMercadoId);
    q->Open(u"ler a linha do risco de mercado"_s);
    // The empty entity has key -1, which is how a caller recognises a missing line. Passed to
    // Salvar, it would be inserted as a new one.
    return q->Eof() ? std::make_unique<TRiscoMercadoEntity>() : riscoLer(*q);
}

namespace RiscoMercado {

QList<TLinhaRiscoMercado> Carregar()
{
    TKVQueryPtr q = KVData::CreateQuery();
    // The left join keeps lines whose account is not in the list, with an empty description and
    // factor. Unlike the account lookups, it does not filter on the description, so accounts kept
    // without one join as well.
    q->SQL
        << u"SELECT Risco_Mercado.*, Risco_Mercado_Conta.Descricao, Risco_Mercado_Conta.Percentual FROM RISCO_MERCADO "
           "LEFT JOIN RISCO_MERCADO_CONTA ON RISCO_MERCADO.Conta_Contabil = Risco_Mercado_Conta.Conta"_s
        << u"WHERE"_s << u"ID_OPERADORA = :pid_operadora AND"_s << u"ID_TRIMESTRE = :pid_trimestre"_s
        << u"ORDER BY CONTA_CONTABIL, RISCO_MERCADO_ID"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"ler o risco de mercado do trimestre"_s);
    QList<TLinhaRiscoMercado> linhas;
    for (; !q->Eof(); q->Next())
        linhas.append(
            {*riscoLer(*q), q->FieldByName(u"DESCRICAO"_s).toString(), q->FieldByName(u"PERCENTUAL"_s).toString()});
    return linhas;
}

QString PerguntaExcluir(const TLinhaRiscoMercado &Linha)
{
    return u"Deseja excluir a conta ?\n\nConta: "_s + Linha.Linha.Conta_Contabil + u"\nDescrição: "_s + Linha.Descricao;
}

const QStringList &Indexadores()
{
    // Validar compares against these texts exactly, accents and capitals included, so changing one
    // makes stored lines with the old text fail the check.
    static const QStringList lista{u"Pré-fixado"_s, u"Pós-fixado"_s, u"IPCA"_s, u"IGPM"_s, u"Cambial"_s};
    return lista;
}

namespace {

const QRegularExpression &numeroDeMeses()
{
    // At most nine digits before the comma keeps the value within an int, since 999999999 is below
    // 2147483647. A point is refused, so "1.000" is not taken for 1 or for 1000.
    static const QRegularExpression numero(u"^[+-]?[0-9]{1,9}(,[0-9]*)?$"_s);
    return numero;
}

} // namespace

bool PrazoENumero(const QString &Texto) { return numeroDeMeses().match(Texto.trimmed()).hasMatch(); }

int PrazoEmMeses(const QString &Texto)
{
    QString t = Texto.trimmed();
    if (!PrazoENumero(t))
        return 0;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Rounding can turn a typed number into 0: "0,5" gives 0 and Validar then refuses it, while
    // "1,5" gives 2. A sign is accepted too, so "-3" gives -3 and fails the same check.
    return ok ? int(std::nearbyint(v)) : 0;
}

QStringList Validar(const TRiscoMercadoEntity &Entity,
                    const QString &descricao,
                    bool listaInstalada,
                    const TRiscoMercadoDigitado &naoNumericos)
{
    QStringList m;
    const QString conta = Entity.Conta_Contabil.trimmed();
    // With the list installed, an empty account produces two messages, because DescricaoConta
    // answers "?" for it. Without the list, the form check skips an empty account and this message
    // stands alone.
    if (conta.isEmpty())
        m << u"Informe o código da Conta"_s;
    // Without the list the account the user typed is kept; only its form is checked.
    if (listaInstalada ? descricao == u"?"_s : !conta.isEmpty() && !ContaNaFormaDoPlano(conta))
        m << u"Informe uma conta válida para o Risco de Mercado"_s;
    if (!naoNumericos.Valor.trimmed().isEmpty())
        m << TKVCurrency::TypedTextError(naoNumericos.Valor);
    else if (Entity.Valor.IsZero())
        m << u"Informe um valor diferente de 0"_s;
    if (Entity.Sinal != u"+"_s && Entity.Sinal != u"-"_s)
        m << u"Informe o sinal"_s;
    if (!naoNumericos.Prazo.trimmed().isEmpty())
        m << u"O Prazo médio \"%1\" não é um número de meses."_s.arg(naoNumericos.Prazo.trimmed());
    else if (Entity.Prazo_Medio < 1)
        m << u"O Prazo médio deve ser maior que 0"_s;
    if (!Indexadores().contains(Entity.Indexador))
        m << u"Informe o indexador"_s;
    return m;
}

QString AvisoListaAusente() { return FOLTRAReferenceLists::CarregarSeVazia(u"RISCO_MERCADO_CONTA"_s); }

bool ContaNaFormaDoPlano(const QString &conta)
{
    static const QRegularExpression forma(u"^[0-9]{1,9}$"_s);
    // The text is matched as given, so surrounding spaces make it fail; Validar trims the account
    // before calling.
    return forma.match(conta).hasMatch();
}

QString AvisoContasSemLista(const QString &aviso)
{
    return aviso + u" Enquanto isso, as contas do risco de mercado são gravadas sem descrição e sem conferência; "
                   "elas são conferidas quando a lista for instalada."_s;
}

QString DescricaoConta(const QString &conta)
{
    TRiscoMercadoContaEntity e;
    e.Conta = conta.trimmed();
    // An empty account skips the query. The state of the list is examined only after a failed
    // lookup, since a description found already proves the account is listed.
    if (!e.Conta.isEmpty() && TRiscoMercadoContaController().LoadByConta(e))
        return e.Descricao;
    // Validar recognises an unknown account by this exact "?", so the two must stay the same.
    return AvisoListaAusente().isEmpty() ? u"?"_s : u"(sem descrição: lista não instalada)"_s;
}

void Salvar(const TRiscoMercadoEntity &Entity)
{
    // The transaction opens before the account is kept in the list, so that entry and the line
    // that uses it are committed together. An exception on the way leaves before Commit.
    TKVTransaction transacao;
    if (!AvisoListaAusente().isEmpty()) {
        FOLTRAReferenceLists::GuardarCodigoSemLista(u"RISCO_MERCADO_CONTA"_s, Entity.Conta_Contabil);
    } else {
        // The account is looked up again at this point, so a caller that did not run Validar still
        // cannot store one the installed list lacks.
        TRiscoMercadoContaEntity conta;
        conta.Conta = Entity.Conta_Contabil;
        if (!TRiscoMercadoContaController().LoadByConta(conta))
            throw EKVError(u"Informe uma conta válida para o Risco de Mercado"_s);
    }
    // A new entity starts with key -1 and is inserted; 0 and above go to Update.
    if (Entity.Risco_Mercado_Id < 0)
        TRiscoMercadoDAO().Insert(Entity);
    else
        TRiscoMercadoDAO().Update(Entity);
    transacao.Commit();
}

} // namespace RiscoMercado
