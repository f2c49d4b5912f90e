/*
 * Writes the sections of the financial filing from 2016 on, most of them as a reading of the
 * quarter's rows followed by one or more entries per row under the section's block. All of them
 * share the generator's cursor, so the order of calls matters: some add their own block, some
 * expect the cursor inside a block already there, and some climb to the root first. Most read the
 * filing's operator and quarter, others the program's current ones. A few can also change the
 * database, adding rows the section lacks before reading them. Data that cannot be filed stop the
 * build with an exception.
 */
#include "xml/financial/quadro_secoes.h"

#include "entities/quadros/cp_receber_lancamento_entity.h"
#include "entities/quadros/segregacao_beneficiario_entity.h"
#include "entities/registration/operadora_entity.h"
#include "financial/coresponsibility/contrap_corresp2018_dal.h"
#include "financial/coresponsibility/corresponsabilidade_cedida.h"
#include "framework/data/kv_data.h"
#include "framework/period/competencia.h"
#include "periods/pesl/mov_pesl_lancamento_entity.h"
#include "xml/financial/formato_xml.h"
#include "xml/financial/quadro_escrita.h"
#include "xml/financial/quadro_tabela.h"
#include "xml/writer/u_util_xml.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace GerarXmlQuadro {

// ---- account sections beside the trial balance: quarterly cash flow, profit and loss, ageing of balances ----

namespace {

// A section whose rows follow the catalogue of 2016 (which serves every layout from
// 2016 on): each row an entry with the code of its line and its amount, but the lines
// that are none of the filing's (groups, totals).
struct TLinhasCatalogo {
    // Must give a column "Valor" besides those named in sequencia and codigo, and take the
    // parameter pAno.
    QString sql;
    QString proposito;
    QString sequencia; // the column of the line's place in the catalogue
    // True for a line to leave out, told from the text of its sequencia column.
    bool (*fora)(const QString &sequencia);
    QString codigo; // the column of the line's code
    QString entrada;
    // The element the cursor climbs back to after an entry. linhasCatalogo does not add it, so it
    // must already be above the cursor.
    QString bloco;
    bool positivo; // outflows are stored negative and filed positive
};

// Shared by FluxoCaixa and LucroPrejuizo, which differ in their statement, names, left-out lines
// and treatment of the sign. Entries follow the order of the statement's rows, and a reading
// without rows writes nothing.
void linhasCatalogo(TEscrita &escrita, const TLinhasCatalogo &l)
{
    // The year is a constant and not the quarter's: a filing of "202001" joins the same catalogue
    // lines as one of "201601".
    TKVQueryPtr q = escrita.Abrir(l.sql, l.proposito, {{u"pAno"_s, u"2016"_s}});
    for (; !q->Eof(); q->Next()) {
        if (l.fora(TextoDaColuna(*q, l.sequencia)))
            continue;
        escrita.Entrada(l.entrada);
        escrita.Texto(u"conta"_s, TextoDaColuna(*q, l.codigo));
        QString v = FormatoXml::FormatarValor(TextoDaColuna(*q, u"Valor"_s));
        // The sign is taken off the formatted text, not the number: "-150" becomes "150", and an
        // amount without a minus stays as it is.
        if (l.positivo && v.startsWith(u'-'))
            v.remove(0, 1);
        escrita.Numero(u"valor"_s, v);
        escrita.Voltar(l.bloco);
        escrita.Avisar();
    }
}

// The ageing's rows of one side in the order of their days, but the total (9999); the
// assets leave out 800 to 815 as well and file 830 as 400.
void idade(TEscrita &escrita,
           const QString &tabela,
           const QString &proposito,
           const QString &entrada,
           std::span<const TFolha> folhas,
           bool ativo)
{
    // The order by days is part of the result, since the loop writes the rows as they come and
    // sorts nothing afterwards.
    TKVQueryPtr q = escrita.Abrir(u"select "_s + Colunas(folhas, {u"dias"_s}) + u" from "_s + tabela +
                                      u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre order "
                                      u"by dias"_s,
                                  proposito);
    // One vector serves the whole reading and is handed to Folhas with each row written. The other
    // side's call of idade starts with an empty one, because its leaves are different.
    std::vector<int> indices;
    for (; !q->Eof(); q->Next()) {
        int dias = q->FieldByName(u"dias"_s).toInt();
        // Four exact values are left out of the assets, not a range: 800, 801, 802 and 815. On the
        // liabilities' side 9999 alone is dropped, so a row of 800 days is written there.
        if (dias == 9999 || (ativo && (dias == 800 || dias == 801 || dias == 802 || dias == 815)))
            continue;
        // Changed after the rows were sorted, so the entry filed as 400 stands where 830 sorted,
        // behind the rows of fewer days. Vencimento below gets the changed number.
        if (ativo && dias == 830)
            dias = 400;
        escrita.Entrada(entrada);
        escrita.Texto(u"vencimento"_s, FormatoXml::Vencimento(dias));
        Folhas(escrita, *q, folhas, indices);
        escrita.Voltar(u"idadeSaldo"_s);
        escrita.Avisar();
    }
}

} // namespace

// Expects the cursor inside "fluxoCaixa", which is not added here. The left-out lines are told by
// the second and third characters of the sequence: for "A00", mid(1, 2) gives "00" and the line is
// skipped, while "A01" gives "01" and is filed. The line "C" is matched whole. Amounts lose their
// minus sign, and the entries follow the catalogue code, not the sequence.
void FluxoCaixa(TEscrita &escrita)
{
    linhasCatalogo(
        escrita,
        {.sql = u"select T1.ID_sequencia, T1.Valor, T2.Codigo from Fluxo_Caixa T1 inner join TB_FLUXOCAIXA T2 on "
                u"T1.ID_Identificador = T2.ID_Identificador where id_operadora = :pID_Operadora and ID_Trimestre = "
                u":pID_Trimestre and ano = :pAno order by T2.Codigo"_s,
         .proposito = u"ler o fluxo de caixa do trimestre"_s,
         .sequencia = u"ID_sequencia"_s,
         // Group lines and the closing line.
         .fora = [](const QString &sequencia) { return sequencia.mid(1, 2) == u"00"_s || sequencia == u"C"_s; },
         .codigo = u"Codigo"_s,
         .entrada = u"lancamento"_s,
         .bloco = u"fluxoCaixa"_s,
         .positivo = true});
}

// Expects the cursor inside "lucrosPrejuizos", which is not added here. Unlike the cash flow, a
// negative amount keeps its sign. The rows are sorted by the sequence of the amounts' table, while
// the test for the total looks at the catalogue's own sequence.
void LucroPrejuizo(TEscrita &escrita)
{
    linhasCatalogo(
        escrita,
        {.sql = u"select T1.Valor, T2.codigo, T2.ID_Sequencia from LUCRO_PREJUIZO T1 inner join TB_LUCRO_PREJUIZO T2 "
                u"on T1.ID_Identificador = T2.ID_Identificador where id_operadora = :pID_Operadora and ID_Trimestre = "
                u":pID_Trimestre and ano = :pAno order by T1.id_sequencia"_s,
         .proposito = u"ler a demonstração de lucros e prejuízos"_s,
         .sequencia = u"ID_Sequencia"_s,
         // The total.
         .fora = [](const QString &sequencia) { return sequencia == u"99"_s; },
         .codigo = u"codigo"_s,
         .entrada = u"movimentacao"_s,
         .bloco = u"lucrosPrejuizos"_s,
         .positivo = false});
}

void IdadeSaldo(TEscrita &escrita)
{
    // One block holds both sides. It is added once, and idade brings the cursor back to it after
    // each entry, so the assets follow the liabilities as siblings.
    escrita.Entrada(u"idadeSaldo"_s);
    idade(escrita,
          u"Idade_Saldo_Passivo_IN24"_s,
          u"ler a idade de saldos do passivo"_s,
          u"passivo"_s,
          FolhasIdadePassivo(),
          false);
    // The leaves of the assets depend on the quarter, those of the liabilities do not. The same
    // list serves the statement's columns and the elements written, which keeps the two in step.
    idade(escrita,
          u"Idade_Saldo_Ativo_IN24"_s,
          u"ler a idade de saldos do ativo"_s,
          u"ativo"_s,
          FolhasIdadeAtivo(escrita.Trimestre()),
          true);
}

// ---- guarantee assets, assistance coverage, grouping of contracts, eventual intercâmbio ----

namespace {

// The investment's entry, typed by its custody.
void ativoInvestimento(TEscrita &escrita, const TKVQuery &q, const QString &bloco)
{
    // The code and both dates are read before anything is appended, so a missing date stops the
    // build without leaving half an entry at the cursor.
    const QString codigo = TextoDaColuna(q, u"codigo_ativo"_s);
    const QString emissao = DataDaColuna(q, u"data_emissao"_s);
    const QString vencimento = DataDaColuna(q, u"data_vencimento"_s);
    // No date is made up for the regulator: the user completes the asset first.
    if (emissao.isEmpty() || vencimento.isEmpty()) {
        // The issue date is looked at first. With both dates missing, the alert names that one
        // alone, and the maturity date comes up at the next build.
        const QString qual = emissao.isEmpty() ? u"de emissão"_s : u"de vencimento"_s;
        throw EGeracaoXMLInterrompida(
            emissao.isEmpty() ? u"dataEmissao"_s : u"dataVencimento"_s,
            u"O ativo garantidor de investimento \"%1\" está sem a data %2. Informe a data no quadro de Ativos "
            u"Garantidores e gere o XML novamente."_s.arg(codigo, qual));
    }
    const QString custodia = TextoDaColuna(q, u"id_tipo_custodia"_s);
    // The exact text "OUTROS" decides two things that must agree: the xsi:type of the entry and
    // where its "tipo" comes from, the upper-cased "tipo" column for others and
    // ID_TIPO_BEM_INVESTIMENTO for the rest.
    const bool outros = custodia == u"OUTROS"_s;
    TXMLElement *ativo = escrita.Entrada(u"ativoInvestimento"_s);
    escrita.Xml().AddAttributes(
        ativo, u"xsi:type"_s, outros ? u"ativoInvestimentoOutros"_s : u"ativoInvestimentoCustodia"_s);
    escrita.Texto(u"codigo"_s, codigo);
    escrita.Texto(u"dataEmissao"_s, emissao);
    escrita.Texto(u"dataVencimento"_s, vencimento);
    // The three numbers skip FormatarValor and keep the decimals they are stored with: "12,3456"
    // is filed as "12.3456". Just the comma is replaced, so the column's text must hold no
    // thousands separator.
    escrita.Numero(u"quantidade"_s, TextoDaColuna(q, u"quantidade"_s).replace(u',', u'.'));
    escrita.Numero(u"precoUnitario"_s, TextoDaColuna(q, u"preco_unitario"_s).replace(u',', u'.'));
    escrita.Numero(u"valorContabil"_s, TextoDaColuna(q, u"valor_contabil"_s).replace(u',', u'.'));
    // A CNPJ without punctuation has 14 digits; whatever follows the fourteenth character is cut.
    escrita.Texto(u"emissor"_s, TextoDaColuna(q, u"CNPJEmissor"_s).left(14));
    escrita.Texto(u"custodia"_s, custodia);
    escrita.Texto(u"tipo"_s,
                  outros ? TextoDaColuna(q, u"tipo"_s).toUpper() : TextoDaColuna(q, u"ID_TIPO_BEM_INVESTIMENTO"_s));
    escrita.Voltar(bloco);
}

// One entry of the coverage, up to its value.
void lancCobertura(TEscrita &escrita, const QString &plano, const QString &procedimento, const QString &origem)
{
    // The entry is left open as the cursor. The caller appends "valor" and then climbs back to the
    // block, or the next entry would be nested in this one.
    escrita.Entrada(u"lancCoberturaAssistencial"_s);
    escrita.Texto(u"plano"_s, plano);
    escrita.Texto(u"procedimento"_s, procedimento);
    escrita.Texto(u"origem"_s, origem);
}

// A grouping without rows: both plans, each with its first and later movement at zero;
// the cursor stays on the last entry.
void agrupamentoVazio(TEscrita &escrita, const QString &bloco)
{
    // The pairs are in the order they are filed: the plan, then the movement, "80" before "81" as
    // in a grouping that has rows.
    static const char16_t *const pares[][2] = {{u"PLA", u"80"}, {u"PLA", u"81"}, {u"PCE", u"80"}, {u"PCE", u"81"}};
    for (int i = 0; i < 4; ++i) {
        escrita.Entrada(u"lancAgrupamentoContratos"_s);
        escrita.Texto(u"plano"_s, QString::fromUtf16(pares[i][0]));
        escrita.Texto(u"movimentacao"_s, QString::fromUtf16(pares[i][1]));
        escrita.Texto(u"contraEmitida"_s, u"0"_s);
        escrita.Texto(u"eventosConhecidos"_s, u"0"_s);
        // The first three entries climb back so that the next is a sibling; the fourth does not,
        // which leaves the closing climb to whoever writes next.
        if (i < 3)
            escrita.Voltar(bloco);
    }
}

} // namespace

void AtivoVinculado(TEscrita &escrita)
{
    const QString bloco = u"ativoGarantidor"_s;
    // The block was added before this call. Climbing to it first puts the real estate beside the
    // entries already there, wherever the cursor was left.
    escrita.Voltar(bloco);
    Escrever(escrita, kAtivoImobiliario);
    // Quarters are compared as text, which sorts them in time because year and quarter have a
    // fixed width. "201704" goes on to the investments, while "201801" and later quarters end
    // here.
    if (escrita.Trimestre() >= u"201801"_s)
        return;
    escrita.Voltar(bloco);
    // Sorting by custody keeps the entries of one custody together in the block.
    TKVQueryPtr q = escrita.Abrir(u"select * from ativo_investimento where id_operadora = :pid_operadora and "
                                  u"id_trimestre = :pid_trimestre order by id_tipo_custodia"_s,
                                  u"ler os ativos de investimento"_s);
    for (; !q->Eof(); q->Next()) {
        ativoInvestimento(escrita, *q, bloco);
        escrita.Avisar();
    }
}

void CoberturaAssistencial(TEscrita &escrita)
{
    // Rows with a total of zero are left out by the statement, and so are those with a null total,
    // since a comparison with null is not true in SQL. A quarter that has rows but no totals is
    // therefore filed as an empty one.
    TKVQueryPtr q = escrita.Abrir(u"select * from Cobert_Assist where id_operadora = :pid_operadora and id_trimestre = "
                                  u":pid_trimestre and TotalTT <> 0 order by tipo, cobertura, plano"_s,
                                  u"ler a cobertura assistencial"_s);
    const QString bloco = u"coberturaAssistencial"_s;
    escrita.Entrada(bloco);
    // The block is not left empty: one entry of plan "IFAL" with procedure and origin "0" and a
    // value of "0.0" stands for the quarter without rows.
    if (q->Eof()) {
        lancCobertura(escrita, u"IFAL"_s, u"0"_s, u"0"_s);
        escrita.Texto(u"valor"_s, u"0.0"_s);
        escrita.Voltar(bloco);
        return;
    }
    // The names are those of the result's columns, which are the table's own: the columns
    // that take part, with their procedure and origin, are known once for every row.
    struct TColuna {
        // Position of the column in the result, valid for this statement alone.
        int indice;
        QString procedimento;
        QString origem;
    };
    std::vector<TColuna> colunas;
    // The statement selects every column, so the table itself decides what is filed: a new column
    // whose name ColunaDeCobertura accepts appears in the document without a change here. Entries
    // of one row follow the order of the columns in the table.
    for (int i = 0; i < q->FieldCount(); ++i) {
        // Upper-cased once, so that the test and the two lookups see the same spelling whatever
        // case the result uses.
        const QString nome = q->FieldName(i).toUpper();
        if (FormatoXml::ColunaDeCobertura(nome))
            colunas.push_back({i, FormatoXml::ProcedimentoCobertura(nome), FormatoXml::OrigemCobertura(nome)});
    }
    const int indicePlano = q->FieldIndexOrRaise(u"plano"_s);
    for (; !q->Eof(); q->Next()) {
        const QString plano = TextoEm(*q, indicePlano);
        for (const TColuna &c : colunas) {
            const QVariant valor = q->FieldValue(c.indice);
            const QString v = FormatoXml::FormatarValor(valor.isNull() ? QString() : valor.toString());
            // An amount that formats to empty text gives no entry, so rows of the same table can
            // have different numbers of entries.
            if (v.isEmpty())
                continue;
            lancCobertura(escrita, plano, c.procedimento, c.origem);
            escrita.Numero(u"valor"_s, v);
            escrita.Voltar(bloco);
        }
        escrita.Avisar();
    }
}

void AgrupamentoContrato(TEscrita &escrita)
{
    const QString bloco = u"agrupamentoContratos"_s;
    // The row with code -1 is left out by the statement. A quarter that has just that row is
    // therefore written as one without rows.
    TKVQueryPtr q = escrita.Abrir(u"select * from QuadroAnalitico where id_operadora = :pid_operadora and "
                                  u"id_trimestre = :pid_trimestre and codigo <> :pcodigo"_s,
                                  u"ler o agrupamento de contratos"_s,
                                  {{u"pcodigo"_s, -1}});
    escrita.Entrada(bloco);
    if (q->Eof()) {
        agrupamentoVazio(escrita, bloco);
        return;
    }
    // Decides both whether the ceded columns are looked up and whether "correspCedida" is written;
    // the two uses must stay on the same test.
    const bool comCorresp = escrita.Trimestre() >= u"201901"_s;
    // One line per plan: its code, then the columns of the considerations, the ceded
    // co-responsibility and the events. The index arithmetic below depends on this order.
    static const char16_t *const passes[][4] = {
        {u"PLA", u"VLADESAOCONTRAPRESTACAO", u"VLADESAOCCEDIDA", u"VLADESAOEVENTO"},
        {u"PCE", u"VLEMPRESARIALCONTRAPRESTACAO", u"VLEMPRESARIALCCEDIDA", u"VLEMPRESARIALEVENTO"}};
    // Both passes write the same rows: they are read once and kept, the values of each
    // pass in the order it writes them (before 2019 there is no ceded co-responsibility,
    // and its columns are not read).
    std::vector<std::array<QString, 6>> linhas;
    std::array<int, 6> colunas{};
    // Six slots, three per plan: c / 3 picks the plan and 1 + c % 3 the column after the plan's
    // code. For c = 4 that is passes[1][2], "VLEMPRESARIALCCEDIDA". Slots 1 and 4 are the ceded
    // ones and get -1 before "201901"; they keep their places so that the offsets are the same for
    // every quarter.
    for (int c = 0; c < 6; ++c)
        colunas[std::size_t(c)] = c % 3 == 1 && !comCorresp
                                      ? -1
                                      : q->FieldIndexOrRaise(QString::fromUtf16(passes[c / 3][1 + c % 3]));
    for (; !q->Eof(); q->Next()) {
        std::array<QString, 6> &linha = linhas.emplace_back();
        for (std::size_t c = 0; c < 6; ++c)
            linha[c] = TextoEm(*q, colunas[c]);
    }
    // Plan by plan, not row by row: two rows give PLA 80, PLA 81, PCE 80, PCE 81.
    for (std::size_t passe = 0; passe < 2; ++passe) {
        bool primeira = true;
        for (const std::array<QString, 6> &linha : linhas) {
            // Points at the plan's three values: slots 0 to 2 in the first pass, 3 to 5 in the
            // second. valores[1] is the ceded amount and is used only when comCorresp holds.
            const QString *valores = linha.data() + 3 * passe;
            escrita.Entrada(u"lancAgrupamentoContratos"_s);
            escrita.Texto(u"plano"_s, QString::fromUtf16(passes[passe][0]));
            // The first row of each pass is movement "80" and all later ones "81", however many
            // there are. The flag starts anew with each plan.
            escrita.Texto(u"movimentacao"_s, primeira ? u"80"_s : u"81"_s);
            escrita.Numero(u"contraEmitida"_s, FormatoXml::FormatarValor(valores[0]));
            if (comCorresp)
                escrita.Numero(u"correspCedida"_s, FormatoXml::FormatarValor(valores[1]));
            escrita.Numero(u"eventosConhecidos"_s, FormatoXml::FormatarValor(valores[2]));
            escrita.Voltar(bloco);
            primeira = false;
        }
    }
}

void IntercambioEventual(TEscrita &escrita)
{
    for (const TSecao &tipo : TiposIntercambioEventual()) {
        Escrever(escrita, tipo);
        // Climbs to the block named by the type just written, so the next type does not start
        // inside its last entry.
        escrita.Voltar(tipo.bloco.toString());
    }
}

// ---- considerations and the composition of the common funds ----

namespace {

// The rows of one month: the first five are the provisions; from the fifth on, every
// row again as considerations.
void mesReceber(TEscrita &escrita, TKVQuery &q, const QString &mesBloco)
{
    // Counts the provisions written so far. On the fifth, the reading goes back to its first row
    // and all rows are written again as considerations: seven rows give 5 + 7 = 12 entries. With
    // fewer than five the end is reached first, and the month has provisions alone.
    int lidas = 0;
    bool contraprestacoes = false;
    while (!q.Eof()) {
        const QString entrada = contraprestacoes ? u"contraprestacao"_s : u"provisionado"_s;
        escrita.Entrada(entrada);
        escrita.Texto(u"movimentacao"_s, TextoDaColuna(q, u"Codigo"_s));
        // The column's name is built from the entry's: "provisionado" reads
        // provisionadoIndividual, "contraprestacao" reads contraprestacaoIndividual. Renaming the
        // element would change the column as well.
        escrita.Valor(u"planosIndividuais"_s, q, entrada + u"Individual"_s);
        escrita.Valor(u"planosColetivos"_s, q, entrada + u"Coletivo"_s);
        escrita.Voltar(mesBloco);
        // The flag is tested first so that the count stops after the switch. Otherwise the reading
        // could be sent back to its start again and the loop might not end. First takes the place
        // of Next here, so the first row is not skipped in the second reading.
        if (!contraprestacoes && ++lidas == 5) {
            contraprestacoes = true;
            q.First();
        } else {
            q.Next();
        }
    }
}

// A coverage period's row as both plans write it: the item and each plan's four values.
struct TLinhaPeriodo {
    QString cobertura;
    // Slots 0 to 3 hold the M columns and 4 to 7 the F columns, both in the order issued,
    // received, overdue, to fall due. ContraprestacaoPecuniaria finds a plan's values by this
    // layout.
    std::array<QString, 8> valores;
};

// The columns are those of the monthly (M) and the fortnightly (F) values, each plan's
// four in its order.
std::vector<TLinhaPeriodo> linhasPeriodo(TKVQuery &q)
{
    static const char16_t *const colunasDosValores[] = {u"MVALOREMITIDO",
                                                        u"MVALORRECEBIDO",
                                                        u"MVALORVENCIDO",
                                                        u"MVALORVENCER",
                                                        u"FVALOREMITIDO",
                                                        u"FVALORRECEBIDO",
                                                        u"FVALORVENCIDO",
                                                        u"FVALORVENCER"};
    std::vector<TLinhaPeriodo> linhas;
    // Leaves before the columns are looked up: without rows there is nothing to read from them.
    if (q.Eof())
        return linhas;
    const int identificador = q.FieldIndexOrRaise(u"Identificador"_s);
    std::array<int, 8> colunas{};
    for (std::size_t c = 0; c < colunas.size(); ++c)
        colunas[c] = q.FieldIndexOrRaise(QString::fromUtf16(colunasDosValores[c]));
    for (; !q.Eof(); q.Next()) {
        // The reference is good until the next emplace_back, which may move the rows, so it stays
        // inside this turn of the loop.
        TLinhaPeriodo &linha = linhas.emplace_back();
        // Made integer text here because the caller compares it with "116" as text and files it
        // unchanged.
        linha.cobertura = FormatoXml::FormatarInteiro(q.FieldValue(identificador));
        for (std::size_t c = 0; c < colunas.size(); ++c)
            linha.valores[c] = TextoEm(q, colunas[c]);
    }
    return linhas;
}

} // namespace

void ContraprestacaoReceber(TEscrita &escrita)
{
    const QString &operadora = escrita.Operadora();
    const QString &trimestre = escrita.Trimestre();
    TKVQueryPtr cab = escrita.Abrir(u"Select ReceitaProRata, CPReceberID from CPReceber where OperadoraID = "
                                    u":pOperadoraID and TrimestreID = :pTrimestreID"_s,
                                    u"ler as contraprestações a receber"_s,
                                    {{u"pOperadoraID"_s, operadora}, {u"pTrimestreID"_s, trimestre}});
    // Without a header row the lancamentos are sought with id -1, and "receitaProRata" becomes
    // "false". The months are written all the same, so a quarter with no data still has its
    // structure.
    const QVariant id = cab->Eof() ? QVariant(-1) : cab->FieldByName(u"CPReceberID"_s);
    const QString proRata = cab->Eof() ? QString() : TextoDaColuna(*cab, u"ReceitaProRata"_s);

    QStringList meses;
    TCPReceberLancamentoBLL().GetSLAnoMes(meses);
    // The months are filed in the reverse of the order in which GetSLAnoMes lists them.
    std::reverse(meses.begin(), meses.end());

    const QString bloco = u"contraprestacaoReceber"_s;
    const QString mesBloco = u"movContraprestacaoReceber"_s;
    TXMLElement *elemento = escrita.Entrada(bloco);
    // Just the exact text "S" gives "true"; an empty column or any other letter gives "false".
    escrita.Xml().AddAttributes(elemento, u"receitaProRata"_s, proRata == u"S"_s ? u"true"_s : u"false"_s);
    // One statement for every month, run with each month in turn.
    TKVQueryPtr q = escrita.Preparar(
        u"Select T1.*, T2.Codigo from CPReceberLancamento T1 inner join MovimentacaoDIOPS T2 on "
        u"T1.Identificador = T2.Identificador where AnoMes = :pAnoMes and CPReceberID = :pCPReceberID order by T2.Codigo"_s);
    // The header's id is the same for all months and is set once; inside the loop the month alone
    // changes before the statement is opened again.
    q->SetParam(u"pCPReceberID"_s, id);
    for (const QString &mes : meses) {
        q->SetParam(u"pAnoMes"_s, mes);
        q->Open(u"ler os lançamentos das contraprestações a receber"_s);
        // The month's element and its "mes" are written before the rows are looked at, so a month
        // without rows is still present.
        escrita.Entrada(mesBloco);
        escrita.Texto(u"mes"_s, FormatoXml::FormatarMes(mes));
        mesReceber(escrita, *q, mesBloco);
        // mesReceber leaves the cursor on the month; without this climb the next month would be
        // nested in it.
        escrita.Voltar(bloco);
        escrita.Avisar();
    }
}

void ContraprestacaoRepassar(TEscrita &escrita)
{
    const QString bloco = u"contraprestacaoRepassar"_s;
    const QString mesBloco = u"segContraprestacaoRepassar"_s;
    escrita.Entrada(bloco);
    // Three months in a row, ending at the month the quarter converts to: the start is two months
    // before it, and GetProximo steps forward at the end of each turn.
    QString mes = TCompetenciaMensal::GetNAnterior(TCompetenciaTrimestral::ConverterParaMensal(escrita.Trimestre()), 2);
    // One statement for the three months, run with each in turn.
    TKVQueryPtr q = escrita.Preparar(
        u"select T1.Valor, T2.Codigo from CPRepassar T1 inner join MovimentacaoDIOPS T2 on "
        u"t1.Identificador = T2.identificador where OperadoraId = :pOperadoraID and "
        u"AnoMes = :pAnoMes order by T2.Codigo"_s);
    q->SetParam(u"pOperadoraID"_s, escrita.Operadora());
    for (int i = 0; i < 3; ++i) {
        q->SetParam(u"pAnoMes"_s, mes);
        q->Open(u"ler as contraprestações a repassar"_s);
        // Added for all three months, with or without rows; a month with nothing to pass on has
        // its "mes" and no "lancamento".
        escrita.Entrada(mesBloco);
        escrita.Texto(u"mes"_s, FormatoXml::FormatarMes(mes));
        for (; !q->Eof(); q->Next()) {
            escrita.Entrada(u"lancamento"_s);
            escrita.Texto(u"movimentacao"_s, TextoDaColuna(*q, u"Codigo"_s));
            // The amount comes from the row at hand, so this has to run before q->Next() moves on.
            escrita.Valor(u"valor"_s, *q, u"Valor"_s);
            escrita.Voltar(mesBloco);
        }
        mes = TCompetenciaMensal::GetProximo(mes);
        escrita.Voltar(bloco);
        escrita.Avisar();
    }
}

void ContraprestacaoPecuniaria(TEscrita &escrita)
{
    const QString bloco = u"contraprestacoesPecuniarias"_s;
    TKVQueryPtr q = escrita.Abrir(u"select * from CPPERIODOCOBERTURA where id_operadora = :pid_operadora and "
                                  u"id_trimestre = :pid_trimestre order by identificador"_s,
                                  u"ler as contraprestações por período de cobertura"_s);
    // Added before the rows are read, so a quarter without rows has an empty block.
    escrita.Entrada(bloco);
    // Both plans write the same rows: they are read once and kept.
    const std::vector<TLinhaPeriodo> linhas = linhasPeriodo(*q);
    // All periods of "PIF" come first, then all of "PCJ". Each row therefore gives two entries,
    // which are not next to each other in the document.
    for (std::size_t p = 0; p < 2; ++p) {
        const QString plano = p == 0 ? u"PIF"_s : u"PCJ"_s;
        for (const TLinhaPeriodo &linha : linhas) {
            // Skips the other plan's values: "PCJ" starts at slot 4, so its valores[2] is slot 6,
            // the overdue F column.
            const QString *valores = linha.valores.data() + 4 * p;
            escrita.Entrada(u"lancContraprestacoesPecuniarias"_s);
            escrita.Texto(u"plano"_s, plano);
            escrita.Texto(u"cobertura"_s, linha.cobertura);
            // For the period "116" the net and received amounts are handed over as empty text,
            // whatever the row holds; the overdue and falling-due ones are still taken from the
            // row.
            const bool semLiquido = linha.cobertura == u"116"_s;
            escrita.Numero(u"valorLiquido"_s, semLiquido ? QString() : FormatoXml::FormatarValor(valores[0]));
            escrita.Numero(u"valorRecebido"_s, semLiquido ? QString() : FormatoXml::FormatarValor(valores[1]));
            escrita.Numero(u"valorVencido"_s, FormatoXml::FormatarValor(valores[2]));
            escrita.Numero(u"valorVencer"_s, FormatoXml::FormatarValor(valores[3]));
            escrita.Voltar(bloco);
        }
    }
}

void FundosComuns(TEscrita &escrita)
{
    const QString bloco = u"fundosComuns"_s;
    TKVQueryPtr q = escrita.Abrir(u"select * from COMPOSICAOPFCDA where id_operadora = :pid_operadora and "
                                  u"id_trimestre = :pid_trimestre"_s,
                                  u"ler a composição do PFCDA"_s);
    if (q->Eof()) {
        // Without rows the block is added directly through the generator with its second argument
        // set, and no entry is put under it.
        escrita.Xml().AddNode(escrita.Tag(bloco), true);
        return;
    }
    escrita.Entrada(bloco);
    for (; !q->Eof(); q->Next()) {
        // "FCA" decides both the xsi:type and the name of the last leaf, "registroAns" or
        // "regANSCnpj". The two belong together; the value of that leaf comes from the same
        // column, Identificador, either way.
        const bool fca = TextoDaColuna(*q, u"PartFundo"_s) == u"FCA"_s;
        TXMLElement *lanc = escrita.Entrada(u"lancFundosComuns"_s);
        escrita.Xml().AddAttributes(
            lanc, u"xsi:type"_s, fca ? u"lancFundosComunsAdmOperadora"_s : u"lancFundosComunsPartOperadora"_s);
        escrita.Texto(u"partFundo"_s, TextoDaColuna(*q, u"partFundo"_s));
        escrita.Texto(u"programaFundo"_s, TextoDaColuna(*q, u"programaFundo"_s));
        escrita.Valor(u"saldoCredor"_s, *q, u"saldoCredor"_s);
        escrita.Valor(u"saldoDevedor"_s, *q, u"saldoDevedor"_s);
        escrita.Texto(fca ? u"registroAns"_s : u"regANSCnpj"_s, TextoDaColuna(*q, u"Identificador"_s));
        escrita.Voltar(bloco);
    }
}

// ---- claims provision and co-responsibility ----

namespace {

// The accounts of the trial balance whose positive final balance asks for the segregation.
QString contasSegregacao(const QString &trimestre)
{
    // Gives a piece of a condition, not a whole one: it starts with "and" and must follow another
    // test. The brackets around the accounts are needed because "and" binds tighter than "or";
    // without them the operator and quarter would limit the first account alone, and the positive
    // balance the last one alone.
    if (trimestre < u"201901"_s)
        return u"and (id_conta = '21111902' or id_conta = '21112902' or id_conta = '21111903' or id_conta = "
               u"'21112903') and saldo_final > 0"_s;
    static const QStringList dezesseis = {u"21111102"_s,
                                          u"21111103"_s,
                                          u"21111202"_s,
                                          u"21111203"_s,
                                          u"21112102"_s,
                                          u"21112103"_s,
                                          u"21112202"_s,
                                          u"21112203"_s,
                                          u"23111102"_s,
                                          u"23111103"_s,
                                          u"23111202"_s,
                                          u"23111203"_s,
                                          u"23112102"_s,
                                          u"23112103"_s,
                                          u"23112202"_s,
                                          u"23112203"_s};
    // The same shape as the text for earlier quarters, built from the list. The accounts go in as
    // quoted literals, since they come from the constants above and not from data.
    QStringList termos;
    for (const QString &c : dezesseis)
        termos << u"id_conta = '"_s + c + u"'"_s;
    return u"and ("_s + termos.join(u" OR "_s) + u") and saldo_final > 0 "_s;
}

// A month of the movement without rows: every code at zero.
void mesSemMovimento(TEscrita &escrita,
                     const QString &elementoMes,
                     const QString &anoMes,
                     const QStringList &codigos,
                     const QString &bloco)
{
    // Opens the month under the block and climbs back to the block at the end, as a month with
    // rows does, so the two kinds can follow one another in any order.
    escrita.Entrada(elementoMes);
    escrita.Texto(u"mes"_s, FormatoXml::FormatarMes(anoMes));
    for (const QString &codigo : codigos) {
        escrita.Entrada(u"prePagamento"_s);
        escrita.Texto(u"movimentacao"_s, codigo);
        escrita.Numero(u"valor"_s, QString());
        escrita.Voltar(elementoMes);
    }
    escrita.Voltar(bloco);
}

// A row kept as the texts of its columns; the amount is formatted when it is written.
struct TLancamento {
    QString codigo;
    QString valor;
};
using TLancamentosPorMes = QHash<QString, std::vector<TLancamento>>;

// One run of the statement for all the months, its rows put under their months: each
// run walks the year's movement codes again, so one run per month cost that many walks.
// A year's codes are unique and never null, and a month has each movement once, so the
// code order alone orders a month's rows as that month's own run did.
TLancamentosPorMes
lancamentosPorMes(const TEscrita &escrita, const QStringList &meses, const QString &sql, const QString &purpose)
{
    TLancamentosPorMes porMes;
    // Needed before minmax_element: an empty list would give it no month to point at, and reading
    // the result would be undefined.
    if (meses.isEmpty())
        return porMes;
    // Months are compared as text, so the list may be in any order: "201803", "201801", "201802"
    // give "201801" and "201803". The range can also bring months that are not in the list; their
    // rows are kept but not looked up by movimentoMensal.
    const auto [primeiro, ultimo] = std::minmax_element(meses.cbegin(), meses.cend());
    TKVQueryPtr q = escrita.Preparar(sql);
    // The codes are those of the filing's year, for the months of earlier years too.
    q->SetParam(u"pAnoMovimentacaoDIOPS"_s, escrita.Ano());
    q->SetParam(u"pPrimeiroMes"_s, *primeiro);
    q->SetParam(u"pUltimoMes"_s, *ultimo);
    q->Open(purpose);
    const int anoMes = q->FieldIndexOrRaise(u"AnoMes"_s);
    const int codigo = q->FieldIndexOrRaise(u"Codigo"_s);
    const int valor = q->FieldIndexOrRaise(u"Valor"_s);
    for (; !q->Eof(); q->Next()) {
        // The engine compares texts padded with spaces: a month is its text without them.
        QString mes = TextoEm(*q, anoMes);
        // The months asked for have no padding. With the spaces left on, "201801  " would not be
        // found under "201801", and a month that has rows would be filed as zeros.
        while (mes.endsWith(u' '))
            mes.chop(1);
        // Appended in reading order, which keeps each month's rows in the code order of the
        // statement; the hash itself gives no order, and the months are written in that of the
        // caller's list.
        porMes[mes].push_back({TextoEm(*q, codigo), TextoEm(*q, valor)});
    }
    return porMes;
}

// The months of a movement: each with its rows of sql (the rows of the months from
// pPrimeiroMes to pUltimoMes of the movement year pAnoMovimentacaoDIOPS, with the
// columns AnoMes, Codigo and Valor, in code order), one "prePagamento" per row but those
// of codigoFora ("" for none); a month without rows has every code at zero.
void movimentoMensal(TEscrita &escrita,
                     const QStringList &meses,
                     const QString &sql,
                     const QString &purpose,
                     const QStringList &codigos,
                     const QString &elementoMes,
                     const QString &bloco,
                     const QString &codigoFora = QString())
{
    const TLancamentosPorMes porMes = lancamentosPorMes(escrita, meses, sql, purpose);
    for (const QString &mes : meses) {
        const auto linhas = porMes.constFind(mes);
        // A month is in the hash only if a row was put there, so a missing key means that it has
        // no rows.
        if (linhas == porMes.cend()) {
            mesSemMovimento(escrita, elementoMes, mes, codigos, bloco);
            continue;
        }
        escrita.Entrada(elementoMes);
        escrita.Texto(u"mes"_s, FormatoXml::FormatarMes(mes));
        for (const TLancamento &l : *linhas) {
            // The skipped row still counts as a row of its month: if it is the only one, the month
            // is written with its "mes" and no movement, and not with zeros.
            if (!codigoFora.isEmpty() && l.codigo == codigoFora)
                continue;
            escrita.Entrada(u"prePagamento"_s);
            escrita.Texto(u"movimentacao"_s, l.codigo);
            escrita.Numero(u"valor"_s, FormatoXml::FormatarValor(l.valor));
            escrita.Voltar(elementoMes);
        }
        escrita.Voltar(bloco);
        escrita.Avisar();
    }
    escrita.Voltar(bloco);
}

// One column of the considerations and events of 2018: the entry's coverage and origin.
struct TItem2018 {
    // Name of the column the amount is read from; lancamentos2018 also tells by it which entries
    // to leave out.
    const char16_t *campo;
    // Value of the "cobertura" leaf, "PRE" or "POS" in the two lists of ContrapEventos2018.
    const char16_t *cobertura;
    const char16_t *origem;
};

// The entries of the rows of a table of 2018 whose movements run from inicial to final_,
// one per item; the disallowances (movement "2") of the considerations have no
// pre-established considerations column.
void lancamentos2018(TEscrita &escrita,
                     const QString &tabela,
                     const QString &inicial,
                     const QString &final_,
                     const TItem2018 (&itens)[4],
                     const QString &tipo,
                     bool semGlosas)
{
    const QString bloco = u"contraprestacaoEventoCorresp2018"_s;
    // Reads the current operator and quarter, the same ones ContrapEventos2018 creates the rows
    // for. The table's name is put into the text because a parameter cannot stand for a table; it
    // comes from constants of the caller.
    TKVQueryPtr q = escrita.AbrirAtual(
        u"Select * from "_s + tabela +
            u" where id_operadora = :pID_operadora and id_trimestre = :pID_Trimestre and "
            u"(Movimentacao >= :pMovimentacaoInicial and Movimentacao <= :PMovimentacaoFinal) "
            u"order by conta"_s,
        u"ler a corresponsabilidade de 2018"_s,
        {{u"pMovimentacaoInicial"_s, inicial}, {u"PMovimentacaoFinal"_s, final_}});
    for (; !q->Eof(); q->Next()) {
        const QString movimentacao = TextoDaColuna(*q, u"MOVIMENTACAO"_s);
        // A row becomes one entry per item, normally four, all with the row's plan and movement;
        // coverage and origin come from the item.
        for (const TItem2018 &item : itens) {
            const QString campo = QString::fromUtf16(item.campo);
            // A row of movement "2" read with semGlosas gives two entries instead of four, those
            // of VLPRECCPOS and VLPOSCCPOS. For the events the flag is false, and their movement
            // "2" has all four.
            if (semGlosas && movimentacao == u"2"_s && (campo == u"VLPRECCPRE"_s || campo == u"VLPOSCCPRE"_s))
                continue;
            TXMLElement *lanc = escrita.Entrada(u"lancContraprestacaoEventoCorresp2018"_s);
            escrita.Xml().AddAttributes(lanc, u"xsi:type"_s, tipo);
            escrita.Texto(u"plano"_s, TextoDaColuna(*q, u"PLANO"_s));
            escrita.Texto(u"cobertura"_s, QString::fromUtf16(item.cobertura));
            escrita.Texto(u"origem"_s, QString::fromUtf16(item.origem));
            escrita.Texto(u"movimentacao"_s, movimentacao);
            escrita.Valor(u"valor"_s, *q, campo);
            escrita.Voltar(bloco);
        }
    }
}

// The two amounts of the total line (conta 8) of a table of 2018; empty without it.
std::pair<QString, QString>
total2018(const TEscrita &escrita, const QString &tabela, const QString &c1, const QString &c2)
{
    TKVQueryPtr q = escrita.AbrirAtual(
        u"Select "_s + c1 + u", "_s + c2 + u" from "_s + tabela +
            u" where id_operadora = :pID_operadora and id_trimestre = :pID_Trimestre and conta = '8'"_s,
        u"ler o total da corresponsabilidade de 2018"_s);
    if (q->Eof())
        return {};
    return {FormatoXml::FormatarValor(TextoDaColuna(*q, c1)), FormatoXml::FormatarValor(TextoDaColuna(*q, c2))};
}

} // namespace

// Gives the quarter's segregation open on a row, adding one with zeros when there is none, so
// callers can read the columns without testing for the end. The price is that a reading may write
// to the database. leitura and inclusao are the purposes passed with the two kinds of statement.
TKVQueryPtr
LerSegregacaoPESL(const QString &operadora, const QString &trimestre, const QString &leitura, const QString &inclusao)
{
    const QString sql =
        u"select * from Segregacao where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    TKVQueryPtr q = Abrir(Preparar(sql, operadora, trimestre), leitura);
    if (!q->Eof())
        return q;
    // Names the two amounts without "CA" and no others; any further column of the new row takes
    // the table's default.
    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into Segregacao (id_operadora, id_trimestre, Valor_Ate_30dias, Valor_Mais_30dias) values "
        u"(:pid_operadora, :pid_trimestre, 0, 0)"_s);
    ins->SetParam(u"pid_operadora"_s, operadora);
    ins->SetParam(u"pid_trimestre"_s, trimestre);
    ins->ExecSQL(inclusao);
    // Read again with a new statement: the first one was opened before the row existed and stands
    // at its end.
    return Abrir(Preparar(sql, operadora, trimestre), leitura);
}

void SegregacaoPESL(TEscrita &escrita)
{
    // Asked just for whether it has a row: one listed account with a positive balance is enough,
    // and none of its values is filed. The amounts come from the segregation below.
    TKVQueryPtr saldo = escrita.Abrir(u"select * from Balancete where id_operadora = :pid_operadora and "
                                      u"id_trimestre = :pid_trimestre "_s +
                                          contasSegregacao(escrita.Trimestre()),
                                      u"ler as contas da segregação da PESL"_s);
    // A limit of its own, apart from the "201901" at which the accounts change. A quarter of 2018
    // is therefore tested with the four older accounts and still has the two co-responsibility
    // leaves.
    const bool comCorresp = escrita.Trimestre() >= u"201801"_s;
    const QString bloco = u"saldoProvEventosSinistrosLiq"_s;
    // Without a balance on those accounts: zeros, not large.
    if (saldo->Eof()) {
        TXMLElement *e = escrita.Entrada(bloco);
        escrita.Xml().AddAttributes(e, u"grandePorte"_s, u"false"_s);
        escrita.Numero(u"eventosSinistrosAte"_s, QString());
        escrita.Numero(u"eventosSinistrosPos"_s, QString());
        if (comCorresp) {
            escrita.Numero(u"eventosSinistrosCorrespAte"_s, QString());
            escrita.Numero(u"eventosSinistrosCorrespPos"_s, QString());
        }
        escrita.Voltar(bloco);
        return;
    }
    TKVQueryPtr q = LerSegregacaoPESL(escrita.Operadora(),
                                      escrita.Trimestre(),
                                      u"ler a segregação da PESL"_s,
                                      u"incluir a segregação da PESL do trimestre"_s);
    // The limit itself counts as large: 99999 beneficiaries give "false", 100000 give "true".
    const bool grandePorte = TSegregacao_BeneficiarioDAL().ObterQTDBeneficiario() >= 100000;
    TXMLElement *e = escrita.Entrada(bloco);
    escrita.Xml().AddAttributes(e, u"grandePorte"_s, grandePorte ? u"true"_s : u"false"_s);
    escrita.Valor(u"eventosSinistrosAte"_s, *q, u"Valor_Ate_30dias"_s);
    escrita.Valor(u"eventosSinistrosPos"_s, *q, u"Valor_Mais_30dias"_s);
    if (comCorresp) {
        escrita.Valor(u"eventosSinistrosCorrespAte"_s, *q, u"Valor_Ate_30diasCA"_s);
        escrita.Valor(u"eventosSinistrosCorrespPos"_s, *q, u"Valor_Mais_30diasCA"_s);
    }
    escrita.Voltar(bloco);
}

void SaldoPESL(TEscrita &escrita)
{
    const QString bloco = u"saldoProvEventosSinistrosLiq"_s;
    TKVQueryPtr q = escrita.AbrirAtual(u"SELECT * FROM SALDO_PESL WHERE id_operadora = :pID_operadora and "
                                       u"id_trimestre=:pid_trimestre order by contrato"_s,
                                       u"ler o saldo da PESL"_s);
    // The block has the same name as the one SegregacaoPESL writes, but holds entries per contract
    // instead of amounts and a size. It is added even when there are no rows.
    escrita.Entrada(bloco);
    // The value filed as "atendimento" and the column its amount comes from. Each row gives three
    // entries, one per pair, which repeat its contract and notice.
    static const char16_t *const atendimentos[][2] = {
        {u"PSUS", u"valor_psus"}, {u"PCPO", u"valor_pcpo"}, {u"PCAO", u"valor_pcao"}};
    for (; !q->Eof(); q->Next()) {
        for (const auto &a : atendimentos) {
            escrita.Entrada(u"lancSaldoProvEventosSinistrosLiq"_s);
            escrita.Texto(u"contrato"_s, TextoDaColuna(*q, u"contrato"_s));
            escrita.Texto(u"aviso"_s, TextoDaColuna(*q, u"aviso"_s));
            escrita.Texto(u"atendimento"_s, QString::fromUtf16(a[0]));
            escrita.Valor(u"valor"_s, *q, QString::fromUtf16(a[1]));
            escrita.Voltar(bloco);
        }
        escrita.Avisar();
    }
}

void MovimentacaoPESL(TEscrita &escrita)
{
    QDate dataRegistro;
    try {
        // The date is used below just to tell whether there is one. A failure to read it is not
        // taken for a missing date: it ends the section with an error, where a missing date would
        // file zeros.
        dataRegistro = TOperadoraDAL().GetDataRegistro();
    } catch (const std::exception &e) {
        throw EKVError(u"Ocorreu um erro ao tentar obter a Data de Registro da operadora na geração do XML.\r\n\r\n"_s +
                       QString::fromUtf8(e.what()));
    }
    TMovPESLLancamentoDAL dal;
    QStringList meses;
    dal.GetSLAnoMes(meses);
    QStringList codigos;
    dal.GetSLCodigos(codigos);

    const QString ano = escrita.Ano();
    // 2016 has element names of its own; the years after it use the other pair. Block and month
    // must change together, since both names are handed on to the helpers.
    const bool de2016 = ano == u"2016"_s;
    const QString bloco = de2016 ? u"movProvEventosSinistrosLiq"_s : u"eventosIndenizaveis"_s;
    const QString elementoMes = de2016 ? u"provEventosSinistrosLiq"_s : u"lancEventosIndenizaveis"_s;

    // Goes straight to the generator because Voltar would put the element prefix before the name,
    // while Raiz() is already the whole one. The climb makes the block a child of the root
    // wherever the section before left the cursor.
    escrita.Xml().LevelUpNode(escrita.Raiz());
    escrita.Entrada(bloco);
    // Either reason is enough to file three months of zeros. They run backwards, from the month
    // the quarter converts to down to two months earlier, with all the movement codes in each.
    if (!dataRegistro.isValid() || meses.isEmpty()) {
        QString mes = TCompetenciaTrimestral::ConverterParaMensal(escrita.Trimestre());
        for (int i = 0; i < 3; ++i) {
            mesSemMovimento(escrita, elementoMes, mes, codigos, bloco);
            mes = TCompetenciaMensal::GetAnterior(mes);
        }
        return;
    }
    // The table depends on the year, so its name is part of the text. The column names and the two
    // month parameters must stay as they are, because lancamentosPorMes looks them up by name.
    movimentoMensal(
        escrita,
        meses,
        u"Select T1.*, T2.Codigo from "_s + TMovPESLLancamentoDAL::TabelaDoAno(ano) +
            u" T1 inner join MovimentacaoDIOPS T2 on T1.Identificador = T2.Identificador where "
            u"T1.ID_Operadora = :pID_Operadora and AnoMes >= :pPrimeiroMes and AnoMes <= :pUltimoMes and t2.Ano = "
            u":pAnoMovimentacaoDIOPS order by codigo"_s,
        u"ler a movimentação da PESL"_s,
        codigos,
        elementoMes,
        bloco);
}

void CorresponsabilidadeCedida(TEscrita &escrita)
{
    // The check reads the months of the quadro (from its start date) and completes them:
    // they are the months written.
    TCorresponsabilidadeCedida cedida(escrita.Trimestre());
    // Has to come before Meses(), whose list is settled by this call.
    cedida.VerificarSeExisteAnoMes();
    const QStringList meses = cedida.Meses();
    TMovPESLLancamentoDAL dal;
    // The months run from the quadro's start date to the quarter: none when it starts later.
    if (meses.isEmpty()) {
        // Read for the message alone, so that the user sees which date is later than the quarter.
        const QDate inicio = TOperadoraDAL().GetDataRegistroCorrespCedida();
        throw EGeracaoXMLInterrompida(
            u"corresponsabilidadeCedida"_s,
            u"A data de início do quadro de Corresponsabilidade Cedida (%1) é posterior ao trimestre %2, e o quadro "
            u"fica "
            u"sem meses. Corrija a data de início no quadro e gere o XML novamente."_s.arg(
                inicio.toString(u"dd/MM/yyyy"_s), TCompetenciaTrimestral::MostrarFormatado(escrita.Trimestre())));
    }
    QStringList codigos;
    dal.GetSLCodigos(codigos);

    // Placed after the test for months, so a build that stops there has not moved the cursor or
    // opened the block.
    escrita.Xml().LevelUpNode(escrita.Raiz());
    QString sql = u"Select T1.*, T2.Codigo from CORRESPCEDIDA T1 inner join MovimentacaoDIOPS T2 on T1.Identificador = "
                  u"T2.Identificador where T1.ID_Operadora = :pID_Operadora and AnoMes >= :pPrimeiroMes and AnoMes <= "
                  u":pUltimoMes and t2.Ano = "
                  u":pAnoMovimentacaoDIOPS "_s;
    // From 2022 the movements are limited to codes 33 to 46, both included. The pieces of text end
    // in a space, which keeps this condition and the ordering apart from what comes before them.
    if (escrita.Ano() >= u"2022"_s)
        sql += u"AND (t2.Codigo >= 33 and t2.codigo <= 46) "_s;
    sql += u"order by codigo"_s;

    const QString bloco = u"corresponsabilidadeCedida"_s;
    escrita.Entrada(bloco);
    // The last argument leaves out the movement "79". From 2022 the range in the statement already
    // excludes it, so the argument matters for the earlier years.
    movimentoMensal(escrita,
                    meses,
                    sql,
                    u"ler a corresponsabilidade cedida"_s,
                    codigos,
                    u"lancCorresponsabilidadeCedida"_s,
                    bloco,
                    u"79"_s);
}

void ContrapEventos2018(TEscrita &escrita)
{
    TContrapCorresp2018DAL dal;
    // Comes before the readings below, which would otherwise find an empty table. The quarter
    // created is the current one because those readings use the current one as well.
    if (dal.TabelaEstaVazia())
        dal.CriarTrimestre(escrita.Leitura().OperadoraAtual, escrita.Leitura().TrimestreAtual);

    const QString bloco = u"contraprestacaoEventoCorresp2018"_s;
    escrita.Entrada(bloco);
    // Four columns as pairs of coverage and origin: "PRE" and "POS", each with pre- and
    // post-established considerations. The order here is the order of the entries of a row.
    static const TItem2018 contraprestacoes[] = {{u"VLPRECCPRE", u"PRE", u"CCPRE"},
                                                 {u"VLPRECCPOS", u"PRE", u"CCPOS"},
                                                 {u"VLPOSCCPRE", u"POS", u"CCPRE"},
                                                 {u"VLPOSCCPOS", u"POS", u"CCPOS"}};
    static const TItem2018 eventos[] = {{u"VLPRECRPRO", u"PRE", u"CRPRO"},
                                        {u"VLPRECRASS", u"PRE", u"CRASS"},
                                        {u"VLPOSCRPRO", u"POS", u"CRPRO"},
                                        {u"VLPOSCRASS", u"POS", u"CRASS"}};
    // Considerations take movements "0" to "2" and events "1" to "5", both ends included. Both go
    // under the same block and are told apart by their xsi:type.
    lancamentos2018(
        escrita, u"CONTRAPCORRESP2018"_s, u"0"_s, u"2"_s, contraprestacoes, u"lancContrapCorrespCedida"_s, true);
    lancamentos2018(escrita, u"CONTRAPEVENTO2018"_s, u"1"_s, u"5"_s, eventos, u"lancEventoSinistroConhecido"_s, false);

    // The totals come from one column per coverage: the "CCPOS" ones for the revenue and the
    // "CRASS" ones for the expense. A table without its total line gives two empty texts.
    const auto [receitaPre, receitaPos] = total2018(escrita, u"CONTRAPCORRESP2018"_s, u"VLPRECCPOS"_s, u"VLPOSCCPOS"_s);
    const auto [despesaPre, despesaPos] = total2018(escrita, u"CONTRAPEVENTO2018"_s, u"VLPRECRASS"_s, u"VLPOSCRASS"_s);
    // A single closing entry after the others, written even when both tables lack their total
    // line.
    escrita.Entrada(u"lancTotalContabilizado2018"_s);
    escrita.Numero(u"valorTotalReceitaCobAssistPRE"_s, receitaPre);
    escrita.Numero(u"valorTotalReceitaCobAssistPOS"_s, receitaPos);
    escrita.Numero(u"valorTotalDespesaCobAssistPRE"_s, despesaPre);
    escrita.Numero(u"valorTotalDespesaCobAssistPOS"_s, despesaPos);
    escrita.Voltar(bloco);
}

// ---- CRC, default rate, IN 20 ----

namespace {

// The rows of a CRC table of the current operator and quarter; none, and nothing is
// written, when it has none: else its block is at the cursor.
TKVQueryPtr lerCRC(TEscrita &escrita, const QString &tabela, const QString &proposito, const QString &bloco)
{
    TKVQueryPtr q = escrita.AbrirAtual(u"SELECT * FROM "_s + tabela +
                                           u" WHERE id_operadora = :pID_operadora and id_trimestre = :pID_Trimestre"_s,
                                       proposito);
    // Tested before the block is added, so a table without rows leaves the document and the cursor
    // untouched. The null result tells the caller, who must test the pointer before using it.
    if (q->Eof())
        return nullptr;
    escrita.Entrada(bloco);
    return q;
}

// The entries "CAMPO<n>" with the columns VL_CAMPO<n>, n from de to ate, under pai.
void campos(TEscrita &escrita, const QString &entrada, const TKVQuery &q, int de, int ate, const QString &pai)
{
    // Both ends count: 2 to 10 gives nine entries, "CAMPO2" to "CAMPO10". The number makes both
    // the filed text and the column's name, so the two cannot drift apart.
    for (int n = de; n <= ate; ++n) {
        escrita.Entrada(entrada);
        escrita.Texto(u"movimentacao"_s, u"CAMPO"_s + QString::number(n));
        escrita.Valor(u"valor"_s, q, u"VL_CAMPO"_s + QString::number(n));
        escrita.Voltar(pai);
    }
}

} // namespace

void CreditosDebitosCRC(TEscrita &escrita)
{
    const QString bloco = u"creditosDebitosCRC"_s;
    TKVQueryPtr q = lerCRC(escrita, u"CREDITOS_DEBITOS_CRC"_s, u"ler os créditos e débitos da CRC"_s, bloco);
    const QString operadora = u"lancOperadoraCreditosDebitosCRC"_s;
    // The pointer is tested first because lerCRC gives null for a table without rows; the loop
    // then does not run.
    for (; q && !q->Eof(); q->Next()) {
        escrita.Entrada(operadora);
        escrita.Texto(u"operadora"_s, TextoDaColuna(*q, u"registro_ans"_s));
        // The amounts go under the operator's own element, not the block, so campos climbs back to
        // that element after each of them.
        campos(escrita, u"lancCreditosDebitosCRC"_s, *q, 2, 10, operadora);
        escrita.Voltar(bloco);
    }
}

void FundosInvestimentosCRC(TEscrita &escrita)
{
    const QString bloco = u"fundosInvestimentosCRC"_s;
    TKVQueryPtr q = lerCRC(escrita, u"FUNDOS_INVESTIMENTOS_CRC"_s, u"ler os fundos de investimentos da CRC"_s, bloco);
    // The entries of all rows go directly under the block, with nothing around a row to tell it
    // from the next.
    for (; q && !q->Eof(); q->Next())
        campos(escrita, u"lancFundosInvestimentosCRC"_s, *q, 1, 5, bloco);
}

void InadimplenciaAdmbn(TEscrita &escrita)
{
    TKVQueryPtr q = escrita.AbrirAtual(u"SELECT * FROM INADIMPLENCIA_ADMBN WHERE id_operadora = :pID_operadora and "
                                       u"id_trimestre=:pid_trimestre"_s,
                                       u"ler a inadimplência da administradora de benefícios"_s);
    // One row at most is used. Without it the section is still written, with "0" for the
    // methodology and an empty percentage, unlike the CRC sections, which are left out.
    const QString possui = q->Eof() ? u"0"_s : TextoDaColuna(*q, u"possui_metodologia"_s);
    const QString percentual = q->Eof() ? QString()
                                        : FormatoXml::FormatarValor(TextoDaColuna(*q, u"percentual_apurado"_s));
    const QString bloco = u"inadimplenciaADMBN"_s;
    escrita.Entrada(bloco);
    escrita.Entrada(u"lancInadimplenciaADMBN"_s);
    escrita.Texto(u"possuiMetodologia"_s, possui);
    escrita.Numero(u"percentualApurado"_s, percentual);
    escrita.Voltar(bloco);
}

void IN20(TEscrita &escrita)
{
    if (!escrita.Leitura().Cooperativa)
        return;
    TKVQueryPtr conta = escrita.Abrir(u"select saldo_final from Balancete where id_operadora = :pid_operadora and "
                                      u"id_trimestre = :pid_trimestre and id_conta = :pConta"_s,
                                      u"ler a conta 1319 do balancete"_s,
                                      {{u"pConta"_s, u"1319"_s}});
    // The account need only exist; its balance is not looked at, so a row with zero still brings
    // both sections.
    if (conta->Eof())
        return;
    Escrever(escrita, kContaCorrenteCooperado);
    // The first section may leave the cursor inside its block; from the root the second becomes
    // its sibling.
    escrita.Xml().LevelUpNode(escrita.Raiz());
    Escrever(escrita, kTributoPassivo);
}

} // namespace GerarXmlQuadro
