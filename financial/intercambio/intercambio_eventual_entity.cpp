/*
 * Stores, finds and checks the eventual intercâmbio rows of the current operator and quarter. Rows
 * of type "R" and "P" are identified by registration, due date and type, those of type "F" by ID,
 * and the methods split along that line. The queries share the condition texts and helpers at the
 * top, whose parameter names must stay in step. IsValid asks the data access class about
 * duplicates and needs Editando and VencimentoEditado set beforehand when a row is edited. The
 * closing functions give account labels, the rounded balance and the text key of a row.
 */
#include "financial/intercambio/intercambio_eventual_entity.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_strings.h"
#include "framework/validation/kv_valid.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// The text passed in starts after "select", which is how "first 1 ..." fits, and must contain both
// the operator and quarter parameters, set here at once. The query comes back unopened so that
// callers can add their own parameters.
TKVQueryPtr consultaEventual(const QString &sql)
{
    TKVQueryPtr q = KVData::CreateQuery(u"select "_s + sql);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    return q;
}

// Fills exactly the three parameters named in kEventualChave; change the two together.
void chaveLancamento(TKVQuery &q, const TIntercambio_EventualModel &model)
{
    q.SetParam(u"pregistro"_s, model.AsString(u"registroOperadora"_s));
    q.SetParam(u"pvencimento"_s, model.AsDate(u"dataVencimento"_s));
    q.SetParam(u"ptipo"_s, model.AsString(u"Tipo"_s));
}

// Brings its own "where" and leading space, so it goes straight after the table name or the set
// list, and further conditions follow with " and".
const QString kEventualTrimestre = u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
// The cover is not part of the key: an "H" and an "O" row of one operator, type and due date count
// as the same entry.
const QString kEventualChave =
    u" and registrooperadora = cast(:pregistro as varchar(100)) and datavencimento = :pvencimento"
    u" and tipo = :ptipo"_s;

} // namespace

bool TIntercambio_EventualDAL::ExisteLancMesmaDTVencimentoEOperadora(const TIntercambio_EventualModel &model)
{
    TKVQueryPtr q = consultaEventual(u"count(*) from intercambio_eventual"_s + kEventualTrimestre + kEventualChave);
    chaveLancamento(*q, model);
    q->Open(u"procurar o lançamento de intercâmbio eventual"_s);
    // count(*) returns a row even when nothing matches, so no Eof test is needed.
    return q->FieldValue(0).toInt() > 0;
}

// Moving a row from 10/03 to 15/03 looks for a row on 15/03 that is not on 10/03, so another entry
// there is found. If the date stays 10/03, the two conditions exclude each other and the result is
// 0, so the row does not meet itself.
TKVCurrency TIntercambio_EventualDAL::GetSaldoIntercambio(const TIntercambio_EventualModel &model,
                                                          const QDate &vencimentoEditado)
{
    QString sql = u"first 1 saldointercambio from intercambio_eventual"_s + kEventualTrimestre + kEventualChave;
    if (vencimentoEditado.isValid())
        sql += u" and not (datavencimento = :peditado)"_s;
    TKVQueryPtr q = consultaEventual(sql);
    chaveLancamento(*q, model);
    // Repeats the test above because the parameter exists only when the condition was added.
    if (vencimentoEditado.isValid())
        q->SetParam(u"peditado"_s, vencimentoEditado);
    q->Open(u"ler o saldo do lançamento de intercâmbio eventual"_s);
    // Zero can stand for "no row" because IsValid demands a balance above zero.
    return q->Eof() ? TKVCurrency() : QuadroValor::FromField(q->FieldValue(0));
}

bool TIntercambio_EventualDAL::JaExisteLancamentoAFaturar(const QString &TipoCobertura)
{
    TKVQueryPtr q = consultaEventual(u"count(*) from intercambio_eventual"_s + kEventualTrimestre +
                                     u" and tipo = 'F' and tipocobertura = :pcobertura"_s);
    q->SetParam(u"pcobertura"_s, TipoCobertura);
    q->Open(u"procurar o lançamento a faturar"_s);
    return q->FieldValue(0).toInt() > 0;
}

// TipoCobertura is the cover to leave out: "H" gives the total of the rows with another cover.
// Rows whose cover is null do not enter the sum, as SQL's <> does not match them.
TKVCurrency TIntercambio_EventualDAL::GetTotalAFaturar(const QString &TipoCobertura)
{
    TKVQueryPtr q = consultaEventual(u"sum(saldointercambio) from intercambio_eventual"_s + kEventualTrimestre +
                                     u" and tipo = 'F' and tipocobertura <> :pcobertura"_s);
    q->SetParam(u"pcobertura"_s, TipoCobertura);
    q->Open(u"somar os lançamentos a faturar"_s);
    // A sum over no rows still returns one row, holding null, so the field is read without testing
    // Eof.
    return QuadroValor::FromField(q->FieldValue(0));
}

TKVCurrency TIntercambio_EventualDAL::GetTotalAReceber()
{
    TKVQueryPtr q = consultaEventual(u"sum(saldointercambio) from intercambio_eventual"_s + kEventualTrimestre +
                                     u" and tipo = 'R'"_s);
    q->Open(u"somar os lançamentos a receber"_s);
    return QuadroValor::FromField(q->FieldValue(0));
}

// An edit may change the due date, so the update finds the row by the old one and writes the new
// one: from 10/03 to 15/03, :peditado is 10/03 and :pvencimento 15/03. A valid vencimentoEditado
// is therefore required when inserindo is false.
void TIntercambio_EventualDAL::Gravar(const TIntercambio_EventualModel &model,
                                      bool inserindo,
                                      const QDate &vencimentoEditado)
{
    TKVQueryPtr q = KVData::CreateQuery();
    if (inserindo) {
        q->SQL << u"insert into intercambio_eventual (id_operadora, id_trimestre, tipo, registrooperadora,"
                  u" datavencimento, saldointercambio, tipocobertura) values (:pid_operadora, :pid_trimestre,"
                  u" :ptipo, :pregistro, :pvencimento, :psaldo, :pcobertura)"_s;
    } else {
        q->SQL << u"update intercambio_eventual set datavencimento = :pvencimento, saldointercambio = :psaldo,"
                  u" tipocobertura = :pcobertura"_s +
                      kEventualTrimestre +
                      u" and tipo = :ptipo and registrooperadora = :pregistro and datavencimento = :peditado"_s;
        q->SetParam(u"peditado"_s, vencimentoEditado);
    }
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"ptipo"_s, model.AsString(u"Tipo"_s));
    q->SetParam(u"pregistro"_s, model.AsString(u"registroOperadora"_s));
    q->SetParam(u"pvencimento"_s, model.AsDate(u"dataVencimento"_s));
    // Same rounding as in IsValid, so the amount stored is the one that was checked.
    q->SetParam(u"psaldo"_s, IntercambioEventual::Saldo(model).ToDecimalText(2));
    q->SetParam(u"pcobertura"_s, model.AsString(u"tipoCobertura"_s));
    q->ExecSQL(u"gravar o lançamento de intercâmbio eventual"_s);
}

bool TIntercambio_EventualDAL::GravarAFaturar(const QString &TipoCobertura, const TKVCurrency &saldo, int id)
{
    TKVQueryPtr q = KVData::CreateQuery();
    // Only a negative id creates a row; 0, the ID that GetDefaultValues sets, goes to the update.
    if (id < 0) {
        q->SQL << u"insert into intercambio_eventual (id_operadora, id_trimestre, tipo, registrooperadora,"
                  u" datavencimento, saldointercambio, tipocobertura, id) values (:pid_operadora, :pid_trimestre,"
                  u" 'F', :pregistro, :pvencimento, :psaldo, :pcobertura, :pid)"_s;
        // These rows have no counterpart, so the registration column takes "0" for "H" and "1" for
        // any other cover, which keeps the covers apart even on the same date.
        q->SetParam(u"pregistro"_s, TipoCobertura == u"H"_s ? u"0"_s : u"1"_s);
        q->SetParam(u"pvencimento"_s, QDate::currentDate());
        q->SetParam(u"pcobertura"_s, TipoCobertura);
        q->SetParam(u"pid"_s, KVData::GetNextId(u"Intercambio_Eventual"_s, u"ID"_s));
    } else {
        // Only the balance changes; TipoCobertura is ignored here and the row keeps its cover and
        // date.
        q->SQL << u"update intercambio_eventual set saldointercambio = :psaldo"_s + kEventualTrimestre +
                      u" and tipo = 'F' and id = :pid"_s;
        q->SetParam(u"pid"_s, id);
    }
    // Comes after the branches because both statements use these parameters and their SQL text
    // must already be in place.
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"psaldo"_s, saldo.ToDecimalText(2));
    q->ExecSQL(u"gravar o lançamento a faturar"_s);
    // An update that matches no row raises no error, so the count of affected rows is what reveals
    // a missing ID.
    return q->RowsAffected() > 0;
}

// Uses the same three-part key as the duplicate search, so the caller must pass the due date as
// stored, not one being edited.
void TIntercambio_EventualDAL::Excluir(const QString &Tipo,
                                       const QString &registroOperadora,
                                       const QDate &dataVencimento)
{
    TKVQueryPtr q = KVData::CreateQuery(u"delete from intercambio_eventual"_s + kEventualTrimestre +
                                        u" and tipo = :ptipo and registrooperadora = :pregistro"
                                        u" and datavencimento = :pvencimento"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"ptipo"_s, Tipo);
    q->SetParam(u"pregistro"_s, registroOperadora);
    q->SetParam(u"pvencimento"_s, dataVencimento);
    q->ExecSQL(u"excluir o lançamento de intercâmbio eventual"_s);
}

// The left join keeps rows whose registration has no match in the register, with a null name. Both
// tables have an id_operadora column, so the conditions name their table here instead of reusing
// kEventualTrimestre.
TKVQueryPtr TIntercambio_EventualDAL::Lista(const QString &Tipo)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select intercambio_eventual.*, tb_operadora.nome as nome from intercambio_eventual"
        u" left join tb_operadora on intercambio_eventual.registrooperadora = tb_operadora.id_operadora"
        u" where intercambio_eventual.id_operadora = :pid_operadora and intercambio_eventual.id_trimestre = "
        u":pid_trimestre"
        u" and intercambio_eventual.tipo = :ptipo order by tb_operadora.nome, intercambio_eventual.datavencimento"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"ptipo"_s, Tipo);
    q->Open(u"ler o intercâmbio eventual"_s);
    return q;
}

bool TIntercambio_EventualDAL::LerAFaturar(int id, QString &TipoCobertura, TKVCurrency &saldo)
{
    TKVQueryPtr q = KVData::CreateQuery(
        u"select tipocobertura, saldointercambio from intercambio_eventual where id_operadora = :pid_operadora"
        u" and id_trimestre = :pid_trimestre and tipo = 'F' and id = :pid"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pid"_s, id);
    q->Open(u"ler o lançamento a faturar"_s);
    if (q->Eof())
        return false;
    TipoCobertura = q->FieldByName(u"tipocobertura"_s).toString();
    saldo = QuadroValor::FromField(q->FieldByName(u"saldointercambio"_s));
    return true;
}

void TIntercambio_EventualBLL::GetDefaultValues(TIntercambio_EventualModel &model)
{
    model.SetValue(u"saldoIntercambio"_s, 0.0);
    model.SetValue(u"ID"_s, 0);
}

// Rows of type "R" and "P" pass through all the field rules and gather every message; those of
// type "F" are only checked for a second row of the same cover. Alerts already in the list also
// make the result false.
bool TIntercambio_EventualBLL::IsValid(TIntercambio_EventualModel &model, bool isInserting)
{
    const QString tipo = model.AsString(u"Tipo"_s);
    TIntercambio_EventualDAL dal;
    if (tipo == u"R"_s || tipo == u"P"_s) {
        // Rows of these types carry no ID: only an edited row can meet a duplicate
        // here, a new one is checked by the dialog.
        if (Editando) {
            const TKVCurrency outro = dal.GetSaldoIntercambio(model, VencimentoEditado);
            if (outro > TKVCurrency())
                m_alerts.AddError(u"Já existe um Lançamento para este registro de Operadora. Operadora: "_s +
                                  model.AsString(u"registroOperadora"_s) + u" Data Vencimento: "_s +
                                  model.AsDate(u"dataVencimento"_s).toString(u"dd/MM/yyyy"_s) + u" Saldo: "_s +
                                  outro.ToString(2));
        }
        const QString registro = KVString::Trim(model.AsString(u"registroOperadora"_s));
        // The validator keeps its messages between calls, so they are cleared for GetErrors to
        // return just those of this registration.
        KVValid::ClearErrors();
        if (!KVValid::ValidRegistroANS(registro))
            m_alerts.AddError(KVValid::GetErrors());
        // The validator looks at the digits and the length only; the check digit too.
        else if (!TZQLib::RegistroANSValidar(registro))
            m_alerts.AddError(u"O registro ANS informado é inválido."_s);
        // Both sides are trimmed so that padding cannot hide a match with the current operator.
        if (registro == KVString::Trim(QuadroValor::OperadoraAtual()))
            m_alerts.AddError(u"Não pode fazer apontamento para a própria operadora."_s);
        if (KVString::Empty(model.AsString(u"tipoCobertura"_s)))
            m_alerts.AddError(u"Não foi informado o tipo de Cobertura."_s);
        // Rounded first, so 0.004 counts as zero and is refused.
        if (IntercambioEventual::Saldo(model) <= TKVCurrency())
            m_alerts.AddError(u"O Valor do Saldo deve ser maior que zero."_s);
        if (!model.AsDate(u"dataVencimento"_s).isValid())
            m_alerts.AddError(u"Não foi informada a Data de Vencimento."_s);
    } else if (tipo == u"F"_s) {
        // Asked only for a new row, because an existing one would find itself.
        if (isInserting && dal.JaExisteLancamentoAFaturar(model.AsString(u"tipoCobertura"_s)))
            m_alerts.AddError(u"Só pode existir um lançamento para cara tipo de cobertura para \"Á Faturar\""_s);
    }
    return m_alerts.Count() == 0;
}

namespace IntercambioEventual {

// Text comparison follows time order with six-digit quarters: "201604" gets the two-account list,
// "201701" and later the four-account one.
QString ContasReceber(const QString &trimestre)
{
    return trimestre >= u"201701"_s ? u"124119021 + 124119022 + 124129021 + 124129022"_s : u"124119022 + 124129022"_s;
}

QString ContasPagar() { return u"211119033 + 211129033"_s; }

// The single place where the balance is rounded, used by both the check and Gravar.
TKVCurrency Saldo(const TIntercambio_EventualModel &model)
{
    return model.AsCurrency(u"saldoIntercambio"_s).RoundTo(2);
}

QString NomeCobertura(const QString &tipoCobertura)
{
    return tipoCobertura == u"H"_s ? u"Hospitalar"_s : u"Odontológico"_s;
}

// "R", " 123456 " and 15 March 2024 give "R|123456|2024-03-15". An invalid date leaves the last
// part empty but keeps both separators.
QString ChaveLinha(const QString &tipo, const QString &registro, const QDate &vencimento)
{
    return tipo.trimmed() + u'|' + registro.trimmed() + u'|' + vencimento.toString(Qt::ISODate);
}

TChaveLinha LerChave(const QString &chave)
{
    const QStringList partes = chave.split(u'|');
    // A key needs exactly three parts, so a registration containing "|" would not be read back. An
    // empty registration is refused too, as it is the sign of failure.
    if (partes.size() != 3 || partes.at(1).trimmed().isEmpty())
        return {};
    // A bad date does not reject the key: "R|123456|" returns type and registration with an
    // invalid Vencimento, which the caller has to test.
    return {partes.at(0).trimmed(), partes.at(1).trimmed(), QDate::fromString(partes.at(2), Qt::ISODate)};
}

} // namespace IntercambioEventual
