#pragma once
// The sections of the financial filing from 2016 that are one walk over their rows, as
// table entries (TSecao: block, row element, table and order, leaves, what an empty
// section writes), and the writer that walks an entry. An entry is a plain value whose
// leaves are spans over static arrays, so a function can build one; the entries and leaf
// lists that the sections with logic of their own write are here too.
#include "xml/financial/quadro_diops.h"
#include "xml/financial/quadro_escrita.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>
#include <vector>

namespace GerarXmlQuadro {

// How a leaf takes its value from its column of the row.
enum class TValor {
    Texto,             // the text (a date as YYYY-MM-DD)
    Valor,             // an amount by FormatarValor, as a number
    Decimal,           // the stored decimal with a point for a comma, as a number, not rounded
    Inteiro,           // FormatarInteiro
    InteiroSePositivo, // the same, no leaf unless above zero
    Data,              // YYYY-MM-DD, empty for no date
    DataSeHouver,      // the same, no leaf without a date
    UmSeS,             // "1" for "S", else "0"
    ZeroSeN,           // "0" for "N", else "1"
    Sinal,             // "P" for "+", else "N"
    Prazo,             // PrazoRiscoMercado
    Indexador,         // IndexadorRiscoMercado
    AnoDoTrimestre,    // no column: the year of the writer's quarter
    NumeroDoTrimestre, // no column: the quarter's number in its year
};

struct TFolha {
    QStringView elemento;
    QStringView coluna;
    TValor valor;
};

// What the one entry of a section without rows holds.
enum class TFixo {
    Texto,     // the text given
    Numero,    // the number given ("" is 0.0)
    Operadora, // the operator the section reads
};

struct TPadrao {
    QStringView elemento;
    QStringView valor;
    TFixo fixo;
};

// What a section without rows writes.
enum class TSemLinhas {
    Bloco,  // the block, empty
    Nada,   // not even the block
    Padrao, // the block with one entry of the defaults
};

// Whose operator and quarter the statement reads (TLeituraQuadro).
enum class TLeitura {
    DoEscritor, // the filing's
    Atual,      // the program's current ones, as these sections have always read them
};

struct TSecao {
    QStringView bloco;
    // The caller has opened the block and the cursor is on it: nothing more is written
    // for it here, with or without rows.
    bool blocoDoChamador = false;
    QStringView linha; // the element of each row
    // "select <the leaves' columns> from <tabela> where" on the operator and quarter, "and
    // <condicao>", "order by <ordem>".
    QStringView tabela;
    QStringView condicao = {};
    TParametros parametros = {}; // of the condition
    QStringView ordem = {};
    QStringView proposito = {}; // what the reading is, for its error message
    TLeitura leitura = TLeitura::DoEscritor;
    std::span<const TFolha> folhas = {};
    TSemLinhas semLinhas = TSemLinhas::Bloco;
    std::span<const TPadrao> padrao = {};
    bool avisarPorLinha = false; // the observers are told of every row
    // What the quarter must hold (rows the section completes): done when the reading
    // finds no rows, and the rows read again.
    void (*completar)(const QString &operadora, const QString &trimestre) = nullptr;

    QString Sql() const;
};

// The select list of the columns the leaves read, after the columns given first, each
// once: the engine prepares and fetches a narrower result than that of every column.
QString Colunas(std::span<const TFolha> folhas, const QStringList &primeiras = {});
// The leaves of the list from the row, in its order; indices holds the columns of the
// list, looked up at the statement's first row (empty before it).
void Folhas(TEscrita &escrita, const TKVQuery &q, std::span<const TFolha> lista, std::vector<int> &indices);
// A section of the table: its rows read, the block, one entry per row, back to the block.
void Escrever(TEscrita &escrita, const TSecao &secao);

// The entry of a section that is one walk; none for a section with logic of its own.
const TSecao *SecaoDaTabela(TQuadroDIOPS quadro);

// Entries and leaves that the sections with logic of their own write.
extern const TSecao kAtivoImobiliario;
extern const TSecao kContaCorrenteCooperado;
extern const TSecao kTributoPassivo;
// The eventual intercâmbio's three kinds, in their order: to receive, to pay, to invoice.
std::span<const TSecao> TiposIntercambioEventual();
// The columns of the ageing after the due date of each row, of the liabilities and of
// the assets of the quarter (its credits with operators are one column up to 2017).
std::span<const TFolha> FolhasIdadePassivo();
std::vector<TFolha> FolhasIdadeAtivo(const QString &trimestre);

} // namespace GerarXmlQuadro
