#pragma once
// Considerations receivable: the subtotal lines and the fixed sign of every line of a
// month, on the window's in-memory table and on the stored lines of every quarter.
#include "framework/system/kv_system_currency.h"

#include <optional>
#include <vector>

class TKVMemTable;

// One line of a month: its movement code and its amounts (an empty amount is Null).
struct TCPReceberValores {
    int codigo = 0;
    std::vector<std::optional<TKVCurrency>> valores;
};

class TContraprestacaoReceber {
public:
    // Codes 0, 8, 16 and 20: each holds the sum of the lines after it, up to the next
    // subtotal, among the codes below 26.
    static bool Subtotal(int codigo);

    // The subtotal lines of one month's lines, given in code order; an empty amount
    // counts as 0 and every subtotal is written.
    static void CalcularLinhas(std::vector<TCPReceberValores> &linhas);
    // Codes 0 to 19 and 27 never negative, 20 to 26 never positive: a value of the
    // wrong sign changes sign; empty amounts stay empty.
    static void ConfigurarSinalLinhas(std::vector<TCPReceberValores> &linhas);

    // The same on every Float field of a table with an integer field codigo, ordered
    // by code; the current record stays current. Amounts are held as decimal text.
    static void Calcular(TKVMemTable &DataSet);
    static void ConfigurarSinal(TKVMemTable &DataSet);

    // Recomputes the subtotals of every stored month of every operator and quarter.
    // One transaction that joins the caller's.
    static void RecalcularTodosTrimestres();
    // Applies the sign rule to every stored line. One transaction that joins the caller's.
    static void ConfigurarSinal();
};
