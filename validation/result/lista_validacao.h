#pragma once
// Handing the findings of a run to the window that lists them. The window takes the
// rows over from the result table (TAchadosValidacao) and keeps them until its next
// run or its end. A caller that fills a result table of its own (the PESL movement
// view) opens the validation window by name and gives it the table through
// IListaValidacao, so that it needs nothing of the window's library.
#include "framework/data/kv_data_mem_table.h"

class TZQTBValidaErro;

// The rows and counts of one run.
struct TAchadosValidacao {
    TKVMemTable Linhas;
    int Erros = 0;
    int Avisos = 0;

    // Takes the rows (in the order of their index) and the counts of the result table,
    // which is left closed and without fields.
    static TAchadosValidacao Tomar(TZQTBValidaErro &Resultado);
};

class IListaValidacao {
public:
    virtual ~IListaValidacao() = default;
    // Lists the findings of Resultado without validating (the Validar button is hidden)
    // and shows its counts; the window takes the rows over (TAchadosValidacao::Tomar).
    // Set the index of the rows (Dataset().SetIndexFieldNames) before.
    virtual void MostrarLista(TZQTBValidaErro &Resultado) = 0;
};
