/*
 * Reads, captions, checks and stores the rows of one part of the composition, for the current
 * operator and quarter. The functions share no state: each database call builds its own query and
 * binds operator and quarter through TZQLib. A row from Carregar feeds the captions and the delete
 * question, and goes back through Salvar or Excluir by its key. Salvar does no checking of its
 * own, so a caller runs Validar first and saves only when both returned texts are empty.
 */
#include "financial/pfcda/composicao_pfcda_quadro.h"

#include "entities/quadros/composicao_pfcda_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_system_types.h"
#include "framework/validation/kv_valid.h"

using namespace Qt::StringLiterals;

namespace ComposicaoPFCDAQuadro {

QList<TComposicaoPFCDALinha> Carregar(const QString &PartFundo)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"select * from ComposicaoPFCDA where id_operadora = :pID_Operadora and ID_trimestre = :pID_trimestre "
              "and partFundo = :ppartFundo"_s
           << u"order by PartFundo, Identificador"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"ppartFundo"_s, PartFundo);
    q->Open(u"ler a composição do programa ou fundo"_s);
    QList<TComposicaoPFCDALinha> linhas;
    // The identifier is trimmed here because other functions tell a registration from a CNPJ by
    // its length alone: six digits padded with blanks to 14 characters would pass for a CNPJ.
    for (; !q->Eof(); q->Next())
        linhas.append({q->FieldByName(u"ComposicaoPFCDAID"_s).toInt(),
                       q->FieldByName(u"Identificador"_s).toString().trimmed(),
                       q->FieldByName(u"ProgramaFundo"_s).toString(),
                       QuadroValor::FromField(q->FieldByName(u"SaldoCredor"_s)),
                       QuadroValor::FromField(q->FieldByName(u"SaldoDevedor"_s))});
    return linhas;
}

// The length picks the mask: 14 characters for a CNPJ, 6 for a registration. Any other length, an
// empty identifier included, gives an empty text instead of a half-filled mask.
QString IdentificadorFormatado(const QString &Identificador)
{
    const QString id = Identificador.trimmed();
    if (id.size() == 14)
        return KVString::FormatMask(id, TFormatMask::fmCNPJ);
    if (id.size() == 6)
        return KVString::FormatMask(id, TFormatMask::fmRegistroANS);
    return {};
}

QString TituloIdentificador(const QString &PartFundo)
{
    return PartFundo == u"FCA"_s ? u"Registro ANS das OPS\nParticipanteS"_s
                                 : u"CNPJ ou nº Registro ANS\nda Administradora"_s;
}

QString TituloSaldoCredor(const QString &PartFundo, const QString &Trimestre)
{
    // A text comparison is enough because the year comes first and the width is fixed: "201804"
    // sorts before "201901" and gets the older account, "201901" and later ones get the newer.
    // TituloSaldoDevedor makes the same split.
    const bool de2019 = Trimestre >= u"201901"_s;
    if (PartFundo == u"FCA"_s)
        return de2019 ? u"Saldo Credor\n(1241X9082)"_s : u"Saldo Credor\n(1243X9088)"_s;
    return de2019 ? u"Saldo Credor\n(1239XX82)"_s : u"Saldo Credor\n(1239XX088)"_s;
}

QString TituloSaldoDevedor(const QString &PartFundo, const QString &Trimestre)
{
    const bool de2019 = Trimestre >= u"201901"_s;
    if (PartFundo == u"FCA"_s)
        return de2019 ? u"Saldo Devedor\n(214889082)"_s : u"Saldo Devedor\n(214889081)"_s;
    return de2019 ? u"Saldo Devedor\n(2138X9082)"_s : u"Saldo Devedor\n(2138X9081)"_s;
}

QString PerguntaExcluir(const TComposicaoPFCDALinha &Linha)
{
    // Unlike IdentificadorFormatado, a length other than 6 is shown with the CNPJ mask, so the
    // question has an identifier line in every case.
    const QString id = Linha.Identificador.size() == 6
                           ? u"Registro ANS: "_s + KVString::FormatMask(Linha.Identificador, TFormatMask::fmRegistroANS)
                           : u"CNPJ: "_s + KVString::FormatMask(Linha.Identificador, TFormatMask::fmCNPJ);
    return u"Deseja excluir ?\n\n"_s + id + u"\nDenominação: "_s + Linha.ProgramaFundo;
}

void Excluir(int ComposicaoPFCDAID)
{
    // The key alone would find the row; the operator and quarter in the condition keep a key from
    // another quarter from deleting anything.
    TKVQueryPtr q = KVData::CreateQuery(u"delete from ComposicaoPFCDA where ComposicaoPFCDAID = :pComposicaoPFCDAID "
                                        "and id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pComposicaoPFCDAID"_s, ComposicaoPFCDAID);
    q->ExecSQL(u"excluir a composição do programa ou fundo"_s);
}

void CopiarTrimestreAnterior(const QString &PartFundo)
{
    // The part's old rows go before the copies arrive, and both steps share one transaction, so a
    // failed copy does not leave the part emptied.
    TKVTransaction transacao;
    TComposicaoPFCDADAL dal;
    dal.ExcluirDados(PartFundo);
    dal.CopiarDados(PartFundo);
    transacao.Commit();
}

// Checks run in order and stop at the first refusal: identifier missing, identifier invalid, then
// name missing. A name made only of blanks counts as missing.
std::pair<QString, QString> Validar(bool PorRegistro, const QString &Digitos, const QString &ProgramaFundo)
{
    if (PorRegistro) {
        if (Digitos.isEmpty())
            return {u"Não foi informado o Registro ANS"_s, u"Registro ANS Obrigatório"_s};
        // Clears messages of earlier checks, so that GetErrors below speaks of this registration
        // only.
        KVValid::ClearErrors();
        if (!KVValid::ValidRegistroANS(Digitos))
            return {KVValid::GetErrors(), u"Registro ANS"_s};
    } else {
        if (Digitos.isEmpty())
            return {u"Não foi informado o CNPJ"_s, u"CNPJ Obrigatório"_s};
        if (!KVValid::ValidCNPJ(Digitos, true))
            return {KVValid::GetErrors(), u"CNPJ Inválido"_s};
    }
    if (ProgramaFundo.trimmed().isEmpty())
        return {u"Não foi informado a denominação"_s, u"Denominação Obrigatório"_s};
    return {};
}

void Salvar(const QString &PartFundo, const TComposicaoPFCDALinha &Linha)
{
    // Any negative ID means a new row, -1 being the default of TComposicaoPFCDALinha. Both
    // statements use the same parameter names, so the bindings below serve either one.
    const bool novo = Linha.ComposicaoPFCDAID < 0;
    TKVQueryPtr q = KVData::CreateQuery(
        novo ? u"insert into ComposicaoPFCDA (ComposicaoPFCDAID, id_operadora, id_trimestre, PartFundo, Identificador, "
               "ProgramaFundo, SaldoCredor, SaldoDevedor) values (:pID, :pid_operadora, :pid_trimestre, :pPartFundo, "
               ":pIdentificador, :pProgramaFundo, :pSaldoCredor, :pSaldoDevedor)"_s
             : u"update ComposicaoPFCDA set Identificador = :pIdentificador, ProgramaFundo = :pProgramaFundo, "
               "SaldoCredor = :pSaldoCredor, SaldoDevedor = :pSaldoDevedor where ComposicaoPFCDAID = :pID "
               "and id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s);
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->SetParam(u"pID"_s,
                novo ? KVData::GetNextId(u"ComposicaoPFCDA"_s, u"ComposicaoPFCDAID"_s) : Linha.ComposicaoPFCDAID);
    // Only the insert has this parameter. An update leaves PartFundo alone, so a stored row never
    // changes part here.
    if (novo)
        q->SetParam(u"pPartFundo"_s, PartFundo);
    q->SetParam(u"pIdentificador"_s, Linha.Identificador);
    q->SetParam(u"pProgramaFundo"_s, Linha.ProgramaFundo.trimmed());
    // Balances are rounded to the cent and bound as decimal text, which keeps them exact on the
    // way to the database.
    q->SetParam(u"pSaldoCredor"_s, Linha.SaldoCredor.RoundTo(2).ToDecimalText(2));
    q->SetParam(u"pSaldoDevedor"_s, Linha.SaldoDevedor.RoundTo(2).ToDecimalText(2));
    q->ExecSQL(u"salvar a composição do programa ou fundo"_s);
}

} // namespace ComposicaoPFCDAQuadro
