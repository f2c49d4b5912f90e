/*
 * Loads the coverage rows of the current operator and quarter into a memory table and writes them
 * back one row at a time. Carregar builds the table from whatever columns the query returns, so
 * CamposValor and Gravar take their column lists from the table instead of a fixed list. The usual
 * path is Carregar, AbrirEdicao on the current record, changes to its fields, then Gravar, which
 * needs that record still in edit state. The remaining functions are lookups without state: the
 * dialog for a quarter, the field families and their titles, the header text and the row key.
 */
#include "financial/coverage/cobertura_assistencial_quadro.h"

#include "entities/quadros/cobert_assist_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_lib.h"
#include "framework/system/kv_exception.h"

using namespace Qt::StringLiterals;

namespace {

// Columns loaded as text. Carregar makes any column missing from this list an amount, so a new
// text column of the table must be added here.
const QStringList &colunasTexto()
{
    static const QStringList colunas{
        u"id_operadora"_s, u"id_trimestre"_s, u"id_conta"_s, u"tipo"_s, u"cobertura"_s, u"plano"_s, u"descricao"_s};
    return colunas;
}

bool ehTexto(const QString &coluna) { return colunasTexto().contains(coluna, Qt::CaseInsensitive); }

// TotalGeral is excluded because the select in Carregar computes it; it is no column of
// Cobert_Assist and would break the update in Gravar.
bool ehValor(const TKVMemTable &t, int i)
{
    return t.FieldDefs().at(static_cast<size_t>(i)).type == TKVDataType::Currency &&
           t.FieldName(i).compare(u"TotalGeral"_s, Qt::CaseInsensitive) != 0;
}

} // namespace

namespace CoberturaAssistencialQuadro {

// Quarters are compared as text, which follows time because year and quarter have fixed width:
// 201504 gives Anterior2016, 201804 gives De2016 and 201901 gives De2019.
TDialogoCobertura Dialogo(const QString &Trimestre)
{
    if (Trimestre < u"201601"_s)
        return TDialogoCobertura::Anterior2016;
    if (Trimestre < u"201901"_s)
        return TDialogoCobertura::De2016;
    return TDialogoCobertura::De2019;
}

// Each name is the front part of a field name; a mode suffix completes it, as in valorExame + RC.
// The order is also that of the six amounts in an import line, so reordering it would move
// imported values to other columns.
const QStringList &FamiliasMedicas()
{
    static const QStringList familias{u"valorConsulta"_s,
                                      u"valorExame"_s,
                                      u"valorTerapia"_s,
                                      u"valorIntern"_s,
                                      u"valorAtendimento"_s,
                                      u"valorDespesas"_s};
    return familias;
}

QString FamiliaOdontologica() { return u"valorOdontologico"_s; }

const QStringList &TitulosMedicos()
{
    static const QStringList titulos{u"Consulta Médica"_s,
                                     u"Exames"_s,
                                     u"Terapias"_s,
                                     u"Internações"_s,
                                     u"Outros Atendimentos"_s,
                                     u"Demais Despesas"_s};
    return titulos;
}

// Works on the current record set as a whole: the old fields and rows are dropped, and the table
// ends on its first row.
void Carregar(TKVMemTable &Tabela, const QString &Tipo)
{
    TKVQueryPtr q = KVData::CreateQuery();
    q->SQL << u"select T1.*, (TotalTT + TotalOU) as TotalGeral from Cobert_Assist T1 where "_s
           << u"id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    // Without a type the condition is left out, and its parameter with it.
    if (!Tipo.isEmpty()) {
        q->SQL << u" and tipo = :ptipo"_s;
        q->SetParam(u"ptipo"_s, Tipo);
    }
    q->SQL << u" order by tipo, cobertura, id_conta"_s;
    TZQLib::AtribuiOperadoraTrimestre(*q);
    q->Open(u"ler a cobertura assistencial do trimestre"_s);
    Tabela.Clear();
    // Fields are added in query order, so index i means the same column in the table and in the
    // query; the copy loop below depends on that.
    for (int i = 0; i < q->FieldCount(); ++i) {
        const QString nome = q->FieldName(i);
        if (ehTexto(nome))
            Tabela.AddField(nome, TKVDataType::String, 60);
        else
            Tabela.AddField(nome, TKVDataType::Currency);
    }
    Tabela.Open();
    for (; !q->Eof(); q->Next()) {
        Tabela.Append();
        for (int i = 0; i < q->FieldCount(); ++i) {
            const QVariant v = q->FieldValue(i);
            // A null amount stays null here, so AbrirEdicao can still tell an empty value from a
            // stored 0.
            if (v.isNull() || ehTexto(q->FieldName(i)))
                Tabela.SetFieldValue(i, v);
            else
                Tabela.SetFieldValue(i, QuadroValor::FromField(v));
        }
        Tabela.Post();
    }
    Tabela.First();
}

QStringList CamposValor(const TKVMemTable &Tabela)
{
    QStringList campos;
    for (int i = 0; i < Tabela.FieldCount(); ++i)
        if (ehValor(Tabela, i))
            campos << Tabela.FieldName(i);
    return campos;
}

// The totals are calculated first, on the row as it was loaded, and the nulls are filled
// afterwards. A total that is still null after the calculation becomes 0 as well, since totals
// other than TotalGeral count as value fields.
void AbrirEdicao(TKVMemTable &Tabela)
{
    Tabela.Edit();
    TCobert_AssistDAL().CalcularTotaisCoberturaAssistencial(Tabela);
    for (int i = 0; i < Tabela.FieldCount(); ++i)
        if (ehValor(Tabela, i) && Tabela.FieldValue(i).isNull())
            Tabela.SetFieldValue(i, TKVCurrency());
}

void Gravar(TKVMemTable &Tabela)
{
    // The column names are the table's own, as the query that filled it returned them.
    const QStringList campos = CamposValor(Tabela);
    // Builds "a = :p0, b = :p1" from the list; the parameter loop below must run over the same
    // list in the same order, or amounts land in the wrong columns.
    QStringList atribuicoes;
    for (int i = 0; i < campos.size(); ++i)
        atribuicoes << campos[i] + u" = :p"_s + QString::number(i);
    TKVQueryPtr q = KVData::CreateQuery(u"update Cobert_Assist set "_s + atribuicoes.join(u", "_s) +
                                        u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "
                                        "and id_conta = :pid_conta"_s);
    for (int i = 0; i < campos.size(); ++i) {
        const QVariant v = Tabela.FieldByName(campos[i]);
        // Null is written as null, an amount as text with two decimals, for example 12.3 as 12.30.
        q->SetParam(u"p"_s + QString::number(i),
                    v.isNull() ? QVariant() : QVariant(QuadroValor::FromField(v).RoundTo(2).ToDecimalText(2)));
    }
    // The key comes from the record itself, so the update hits the row that was loaded.
    q->SetParam(u"pid_operadora"_s, Tabela.FieldByName(u"id_operadora"_s));
    q->SetParam(u"pid_trimestre"_s, Tabela.FieldByName(u"id_trimestre"_s));
    q->SetParam(u"pid_conta"_s, Tabela.FieldByName(u"id_conta"_s));
    q->ExecSQL(u"gravar a cobertura assistencial da conta "_s + Tabela.FieldByName(u"id_conta"_s).toString());
    Tabela.Post();
}

// Coverage "1" gives the pre-established wording; any other value, an empty one included, gives
// the other. The result is rich text.
QString TextoCabecalho(const TKVMemTable &Tabela)
{
    const QString preco = Tabela.FieldByName(u"cobertura"_s).toString() == u"1"_s ? u"Preestabelecido"_s
                                                                                  : u"Pós Estabelecido"_s;
    QString texto = u"Cobertura Assistencial com Preço "_s + preco + u" - "_s +
                    Tabela.FieldByName(u"descricao"_s).toString() +
                    u"<br>O total geral faz cruzamento com o somatório das seguintes contas: <FONT color=%COR%>"_s +
                    Tabela.FieldByName(u"id_conta"_s).toString() + u"</FONT>"_s;
    return texto.replace(u"%COR%"_s, u"\"#0000FF\""_s);
}

QString ChaveLinha(const QString &Tipo, const QString &Conta) { return Tipo.trimmed() + u':' + Conta.trimmed(); }

// Splits at the first colon and trims both parts: "H: 411 " gives H and 411. Text without a colon,
// or with nothing after it, gives two empty strings, while an empty type before the colon is
// accepted.
TChaveLinha LerChave(const QString &Chave)
{
    const qsizetype dois = Chave.indexOf(u':');
    if (dois < 0 || Chave.mid(dois + 1).trimmed().isEmpty())
        return {};
    return {Chave.left(dois).trimmed(), Chave.mid(dois + 1).trimmed()};
}

} // namespace CoberturaAssistencialQuadro
