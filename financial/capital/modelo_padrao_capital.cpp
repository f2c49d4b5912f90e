/*
 * Keeps six amounts as six columns of one row per operator and quarter, and presents them as six
 * records. The item number ties it together: it prefixes the description, gives the position in
 * the column array and is the key for saving. The row must be created before a save, which only
 * updates, whereas loading without a row shows zeros. Creation and the existence check take
 * operator and quarter as arguments, while loading and saving use the application's current ones.
 */
#include "financial/capital/modelo_padrao_capital.h"

#include "entities/quadros/quadro_valor.h"
#include "financial/quadro_celula.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

namespace {

// Ordered by item number, so item 1 is entry 0. Moving an entry would read and store amounts under
// another item's column.
const char *const kColunasModeloPadraoCapital[] = {
    "CONTRAPBENEFREMISSAOTEMP",
    "CONTRAPBENEFREMISSAOVITAL",
    "BENEFREMISSAOTEMP",
    "BENEFREMISSAOVITAL",
    "DESPBENEFREMISSAOTEMP",
    "DESPBENEFREMISSAOVITAL",
};

} // namespace

const QStringList &TModeloPadraoCapital::Itens()
{
    static const QStringList itens{
        u"1;Soma das contraprestações dos últimos doze meses dos beneficiários da remissão, não remidos, em contratos "
        u"com "
        u"remissão TEMPORÁRIA"_s,
        u"2;Soma das contraprestações dos últimos doze meses dos beneficiários da remissão, não remidos, em contratos "
        u"ccom "
        u"remissão VITALÍCIA"_s,
        u"3;Número de Beneficiários remidos de contratos com remissão TEMPORÁRIA"_s,
        u"4;Número de Beneficiários remidos de contratos com remissão VITALÍCIA"_s,
        u"5;Soma dos valores das expectativas de despesa de assistência a saúde de beneficiários remidos, em contratos "
        u"com "
        u"remissão TEMPORÁRIA, nos doze meses subsequentes"_s,
        u"6;Soma dos valores das expectativas de despesa de assistência a saúde de beneficiários remidos, em contratos "
        u"com "
        u"remissão VITALÍCIA, nos doze meses subsequentes"_s,
    };
    return itens;
}

QString TModeloPadraoCapital::GetNomeCampoDoIdenticador(int Identificador)
{
    // Guards the array index below: item 6 reads entry 5, while 0 or 7 gives an empty name that
    // callers can test.
    if (Identificador < 1 || Identificador > 6)
        return {};
    return QString::fromLatin1(kColunasModeloPadraoCapital[Identificador - 1]);
}

void TModeloPadraoCapital::CriarTrimestre(const QString &ID_Operadora, const QString &ID_Trimestre)
{
    // The codes sort by time as text, so 201804 stops here and 201901 goes on. The return is
    // silent, and a later save in such a quarter finds no row and raises.
    if (ID_Trimestre < PrimeiroTrimestre())
        return;
    TKVTransaction transaction;
    // Makes repeated calls harmless, since an existing row is kept with its amounts.
    if (!Exists(ID_Operadora, ID_Trimestre)) {
        TKVQueryPtr q = KVData::CreateQuery();
        q->SQL << u"insert into ModeloPadraoCapital(ModeloPadraoCapitalID, Id_operadora, Id_Trimestre)"_s
               << u" values(:PModeloPadraoCapitalID, :pId_Operadora, :pId_trimestre)"_s;
        q->SetParam(u"PModeloPadraoCapitalID"_s,
                    KVData::GetNextId(u"ModeloPadraoCapital"_s, u"ModeloPadraoCapitalID"_s));
        TZQLib::AtribuiOperadoraTrimestre(*q, ID_Operadora, ID_Trimestre);
        q->ExecSQL(u"criar o quadro Modelo Padrão de Capital do trimestre"_s);
    }
    transaction.Commit();
}

bool TModeloPadraoCapital::Exists(const QString &ID_Operadora, const QString &ID_Trimestre)
{
    return QuadroCelula::TemTrimestre(u"ModeloPadraoCapital"_s,
                                      ID_Operadora,
                                      ID_Trimestre,
                                      u"verificar o quadro Modelo Padrão de Capital do trimestre"_s);
}

void TModeloPadraoCapital::CarregarTBTemp(TKVMemTable &tbTemp)
{
    tbTemp.Clear();
    tbTemp.AddField(u"Identificador"_s, TKVDataType::Integer);
    tbTemp.AddField(u"Descricao"_s, TKVDataType::String, 250);
    tbTemp.AddField(u"Valor"_s, TKVDataType::Currency);
    tbTemp.Open();

    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL
        << u"select * from ModeloPadraoCapital WHERE id_operadora = :pid_operadora and id_trimestre = :pId_trimestre"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"ler o quadro Modelo Padrão de Capital do trimestre"_s);
    // The query is never advanced, so one test serves all six records, which read different
    // columns of the same row.
    const bool temLinha = !q->Eof();
    for (const QString &item : Itens()) {
        // The first semicolon separates number and text: for "3;Número" it is at position 1, which
        // gives 3 and the text from position 2 on.
        const int separador = item.indexOf(u';');
        const int identificador = item.left(separador).toInt();
        TKVCurrency valor;
        if (temLinha)
            valor = QuadroValor::FromField(q->FieldByName(GetNomeCampoDoIdenticador(identificador)));
        tbTemp.Append();
        tbTemp.SetFieldByName(u"Identificador"_s, identificador);
        tbTemp.SetFieldByName(u"Descricao"_s, item.mid(separador + 1));
        tbTemp.SetFieldByName(u"Valor"_s, valor);
        tbTemp.Post();
    }
    tbTemp.First();
}

void TModeloPadraoCapital::SalvarPeloIdentificador(int Identificador, const TKVCurrency &Valor)
{
    // The column name is joined into the SQL text. It can only come from the fixed array, and the
    // empty name has to be refused before the statement is built.
    const QString coluna = GetNomeCampoDoIdenticador(Identificador);
    if (coluna.isEmpty())
        throw EKVError(u"O item %1 não faz parte do quadro Modelo Padrão de Capital."_s.arg(Identificador));
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"UPDATE ModeloPadraoCapital SET "_s + coluna +
                  u" = :pValor WHERE id_operadora = :pid_operadora and id_trimestre = :pId_trimestre"_s;
    // Passed as decimal text with two places, so 12.5 goes in as 12.50.
    q->SetParam(u"pValor"_s, Valor.RoundTo(2).ToDecimalText(2));
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->ExecSQL(u"gravar o valor do quadro Modelo Padrão de Capital"_s);
    // An update that matches no row is no error in SQL, so the row count has to reveal the missing
    // quarter.
    if (q->RowsAffected() == 0)
        throw EKVError(u"O quadro Modelo Padrão de Capital não existe neste trimestre; o valor não foi gravado."_s);
}
