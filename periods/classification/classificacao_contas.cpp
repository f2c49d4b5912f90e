/*
 * Classifies the nine-digit accounts of the 411 blocks by coverage, pricing, type and mark, and
 * lists those that match a filter. Four tables, one for each range of quarters, are generated from
 * short descriptions of their blocks instead of being written out row by row. DoTrimestre picks
 * the table; Listar and Contas filter its rows and expand each match into nine more accounts
 * through Variante. The order in which the builders append the rows is the order of the results.
 */
#include "periods/classification/classificacao_contas.h"

#include <algorithm>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

using Tabela = QList<TContaClassificada>;

// The kind digit (9th character) written for each category and the type it gets.
struct Especie {
    int digito;
    const char *tipo;
};

// A row given by its last three digits.
struct Extra {
    const char *final;
    const char *tipo;
    const char *marca;
};

// The six digits of a block: 411, the group, the coverage (1 MH, 2 OD) and the pricing (1 PRE, 2 POS).
QString bloco(int grupo, bool od, bool pos) { return u"411%1%2%3"_s.arg(grupo).arg(od ? 2 : 1).arg(pos ? 2 : 1); }

// Coverage and pricing are read back from the fifth and sixth digits of prefixo, so it must be a
// full six-digit block. Prefix 411121 with final 071 gives 411121071, OD and PRE.
void incluir(Tabela &t, const QString &prefixo, const QString &final, const QString &tipo, const QString &marca)
{
    t.append({prefixo + final,
              prefixo.at(4) == u'1' ? u"MH"_s : u"OD"_s,
              prefixo.at(5) == u'1' ? u"PRE"_s : u"POS"_s,
              tipo,
              marca});
}

// For each category k of the block (1 to 6 in a PRE block, 3 to 6 in a POS block) the
// rows "0" k kind, in the order of the kinds.
void incluirCategorias(Tabela &t,
                       const QString &prefixo,
                       std::initializer_list<Especie> especies,
                       const QString &marca = QString())
{
    // Block 411111 starts at category 1, so its first row for kind 1 is 411111011; block 411112
    // starts at category 3, with 411112031.
    const int primeira = prefixo.at(5) == u'1' ? 1 : 3;
    for (int k = primeira; k <= 6; ++k)
        for (const Especie &e : especies)
            incluir(t, prefixo, u"0%1%2"_s.arg(k).arg(e.digito), QString::fromLatin1(e.tipo), marca);
}

// Adds the rows that do not follow the category pattern. An empty marca becomes an empty text,
// which the filters treat like the unmarked category rows.
void incluirExtras(Tabela &t, const QString &prefixo, std::initializer_list<Extra> extras)
{
    for (const Extra &e : extras)
        incluir(t, prefixo, QString::fromLatin1(e.final), QString::fromLatin1(e.tipo), QString::fromLatin1(e.marca));
}

Tabela tabelaA()
{
    // The kinds shared by all four blocks of this table; only the extra rows differ between
    // blocks.
    const auto especies = {Especie{1, "E"}, Especie{2, "G"}, Especie{3, "CO"}, Especie{9, "OTR"}};
    Tabela t;
    incluirCategorias(t, bloco(1, false, false), especies);
    // The same final digits can have another type in another block: 072 is E here but G in the
    // post-established block below, and 099 is E here but OTR there. The lists cannot be merged.
    incluirExtras(
        t,
        bloco(1, false, false),
        {{"071", "E", "SUS"}, {"072", "E", "SUS"}, {"073", "G", "SUS"}, {"079", "E", "SUS"}, {"099", "E", "OFP"}});
    incluirCategorias(t, bloco(1, false, true), especies);
    incluirExtras(
        t,
        bloco(1, false, true),
        {{"071", "E", "SUS"}, {"072", "G", "SUS"}, {"073", "CO", "SUS"}, {"079", "E", "SUS"}, {"099", "OTR", "OFP"}});
    // Both dental blocks take the same extras, without 072 and 073.
    for (const bool pos : {false, true}) {
        incluirCategorias(t, bloco(1, true, pos), especies);
        incluirExtras(t, bloco(1, true, pos), {{"071", "E", "SUS"}, {"079", "E", "SUS"}, {"099", "E", "OFP"}});
    }
    return t;
}

// Has the eight kinds 1 to 7 and 9, and no 099 rows, so no account of this table bears the OFP
// mark.
Tabela tabelaB()
{
    // Dental post-established blocks type the kind 7 as co-participation.
    // clang-format off
    const auto especies      = {Especie{1, "E"}, Especie{2, "G"}, Especie{3, "CO"}, Especie{4, "E"}, Especie{5, "G"}, Especie{6, "CO"}, Especie{7, "E"},  Especie{9, "OTR"}};
    const auto especiesODPos = {Especie{1, "E"}, Especie{2, "G"}, Especie{3, "CO"}, Especie{4, "E"}, Especie{5, "G"}, Especie{6, "CO"}, Especie{7, "CO"}, Especie{9, "OTR"}};
    // clang-format on
    Tabela t;
    incluirCategorias(t, bloco(1, false, false), especies);
    incluirExtras(t,
                  bloco(1, false, false),
                  {{"071", "E", "SUS"}, {"072", "E", "SUS"}, {"073", "G", "SUS"}, {"079", "E", "SUS"}});
    incluirCategorias(t, bloco(1, false, true), especies);
    incluirExtras(t,
                  bloco(1, false, true),
                  {{"071", "E", "SUS"}, {"072", "G", "SUS"}, {"073", "CO", "SUS"}, {"079", "E", "SUS"}});
    for (const bool pos : {false, true}) {
        // Only the pricing changes the kinds here; the extra rows are the same in both dental
        // blocks.
        incluirCategorias(t, bloco(1, true, pos), pos ? especiesODPos : especies);
        incluirExtras(t,
                      bloco(1, true, pos),
                      {{"071", "E", "SUS"}, {"072", "E", "SUS"}, {"073", "E", "SUS"}, {"079", "E", "SUS"}});
    }
    return t;
}

// The row sets of the blocks of tables C and D.
enum class Conjunto { Completo, Curto, CompletoSem08, SUS };

void incluirConjunto(Tabela &t, const QString &prefixo, Conjunto conjunto)
{
    // Both complete sets have kind 7. They differ only in the rows 081 and 082, which
    // CompletoSem08 leaves out.
    const bool completo = conjunto == Conjunto::Completo || conjunto == Conjunto::CompletoSem08;
    if (completo)
        incluirCategorias(t, prefixo, {{1, "E"}, {2, "G"}, {3, "CO"}, {7, "E"}, {9, "OTR"}});
    else
        incluirCategorias(
            t, prefixo, {{1, "E"}, {2, "G"}, {3, "CO"}, {9, "OTR"}}, conjunto == Conjunto::SUS ? u"SUS"_s : QString());
    if (conjunto == Conjunto::Completo || conjunto == Conjunto::Curto)
        incluirExtras(t, prefixo, {{"081", "E", ""}, {"082", "G", ""}});
}

// Each of the eight groups is expanded into four blocks, medical before dental and pre- before
// post-established. Group 6 is absent; tabelaD adds it.
Tabela tabelaC()
{
    struct Grupo {
        int grupo;
        Conjunto conjunto;
    };
    const Grupo grupos[] = {{1, Conjunto::Completo},
                            {2, Conjunto::Curto},
                            {3, Conjunto::Curto},
                            {4, Conjunto::Completo},
                            {5, Conjunto::Curto},
                            {7, Conjunto::CompletoSem08},
                            {8, Conjunto::SUS},
                            {9, Conjunto::Completo}};
    Tabela t;
    for (const Grupo &g : grupos)
        for (const bool od : {false, true})
            for (const bool pos : {false, true})
                incluirConjunto(t, bloco(g.grupo, od, pos), g.conjunto);
    return t;
}

Tabela tabelaD()
{
    // Group 6 is appended after group 9, so the rows of this table are not in ascending order of
    // account.
    Tabela t = tabelaC();
    // Group 6 has pre-established blocks only.
    incluirConjunto(t, bloco(6, false, false), Conjunto::CompletoSem08);
    incluirConjunto(t, bloco(6, true, false), Conjunto::CompletoSem08);
    return t;
}

bool mesmoTexto(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Plan 1 takes neither mark, plan 2 takes SUS but not OFP, plan 3 takes OFP but not SUS, and any
// other number takes every row. Rows without a mark pass in all cases. So 411111099 of the first
// table, marked OFP, is refused by plans 1 and 2 and accepted by 3.
bool planoAceita(int plano, const QString &marca)
{
    const bool sus = mesmoTexto(marca, u"SUS"_s);
    const bool ofp = mesmoTexto(marca, u"OFP"_s);
    switch (plano) {
    case 1:
        return !sus && !ofp;
    case 2:
        return !ofp;
    case 3:
        return !sus;
    default:
        return true;
    }
}

// Compares the text of each enumerator exactly, with no trimming or case folding, unlike
// mesmoTexto. An empty list matches nothing, so it cannot stand for "all".
template <class T>
bool contemTexto(const QList<T> &valores, const QString &texto)
{
    return std::any_of(valores.cbegin(), valores.cend(), [&](T v) { return FOLTRATypes::Texto(v) == texto; });
}

} // namespace

// An unmarked row keeps its last separator, as in 411111011;MH;PRE;E; so that there are five
// fields in every line.
QString TContaClassificada::Linha() const { return QStringList{Conta, Cobertura, Modalidade, Tipo, Marca}.join(u';'); }

// The quarter is compared as text, which follows time only in the form YYYYQQ: 2017/01 would sort
// before 201701 and get the first table. For example, 201804 still uses the second table and
// 201901 the third. All four tables are built once, on the first call, and the returned reference
// stays valid while the program runs.
const QList<TContaClassificada> &TClassificacaoContas::DoTrimestre(const QString &trimestre)
{
    static const Tabela a = tabelaA();
    static const Tabela b = tabelaB();
    static const Tabela c = tabelaC();
    static const Tabela d = tabelaD();
    if (trimestre < u"201701")
        return a;
    if (trimestre <= u"201804")
        return b;
    if (trimestre <= u"202104")
        return c;
    return d;
}

// Replaces the seventh digit: 411111011 with digit 3 becomes 411111311. The digit must be from 0
// to 9 to keep the length. Rows of the tables have 0 there, so digits 1 to 9 never give the row's
// own account.
QString TClassificacaoContas::Variante(const QString &conta, int digito)
{
    return conta.left(6) + QString::number(digito) + conta.mid(7);
}

// Appends to sl without clearing it, ten entries for each matching row: the account, then its nine
// variants. Coverage "AM" and a blank pricing each accept both values, but a blank Segmentacao
// matches no row, since every row has a type.
void TClassificacaoContas::Listar(QStringList &sl,
                                  const TFiltroClassificacao &filtro,
                                  const QString &trimestre,
                                  bool linhaInteira)
{
    const bool ambasCoberturas = mesmoTexto(filtro.Cobertura, u"AM"_s);
    const bool ambasModalidades = filtro.Modalidade.trimmed().isEmpty();
    for (const TContaClassificada &linha : DoTrimestre(trimestre)) {
        if (!ambasCoberturas && !mesmoTexto(filtro.Cobertura, linha.Cobertura))
            continue;
        if (!ambasModalidades && !mesmoTexto(filtro.Modalidade, linha.Modalidade))
            continue;
        if (!mesmoTexto(filtro.Segmentacao, linha.Tipo) || !planoAceita(filtro.Plano, linha.Marca))
            continue;
        // Everything after the account, with its leading separator, so that a variant gets the
        // same classification: 411111071;MH;PRE;E;SUS leaves ;MH;PRE;E;SUS.
        const QString resto = linhaInteira ? u";"_s + linha.Linha().section(u';', 1) : QString();
        sl << (linhaInteira ? linha.Linha() : linha.Conta);
        for (int digito = 1; digito <= 9; ++digito)
            sl << Variante(linha.Conta, digito) + resto;
    }
}

// comMarca chooses one side and never both: true takes only rows with a mark, false only rows
// without one. Each of the three lists must contain the row's value.
QStringList TClassificacaoContas::Contas(const QList<TTipoConta> &tipos,
                                         const QList<TTipoContaModalidade> &modalidades,
                                         const QList<TTipoContaCobertura> &coberturas,
                                         bool comMarca,
                                         const QString &trimestre)
{
    QStringList contas;
    for (const TContaClassificada &linha : DoTrimestre(trimestre)) {
        if (contemTexto(tipos, linha.Tipo) && contemTexto(modalidades, linha.Modalidade) &&
            contemTexto(coberturas, linha.Cobertura) && linha.Marca.isEmpty() != comMarca)
            contas << linha.Conta;
    }
    // All base accounts come first and the variants after them, unlike Listar, which puts the
    // variants right behind each account. Two matches give 20 entries. Looping over contas while
    // appending to the copy keeps the variants from being expanded again.
    QStringList resultado = contas;
    for (const QString &conta : std::as_const(contas))
        for (int digito = 1; digito <= 9; ++digito)
            resultado << Variante(conta, digito);
    return resultado;
}
