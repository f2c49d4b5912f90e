#pragma once
// Handing the findings of a run to the window that lists them. The window takes the
// rows over from the result table (TAchadosValidacao) and keeps them until its next
// run or its end. A caller that fills a result table of its own (the PESL movement
// view) opens the validation window by name and gives it the table through
// IListaValidacao, so that it needs nothing of the window's library; the send of a
// filing, which runs the validation below its window, gives it the findings through
// IAchadosValidacao.
#include "framework/data/kv_data_mem_table.h"

#include <optional>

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

// The validation window as the send of a filing shows the findings of the run the
// send made itself.
class IAchadosValidacao {
public:
    virtual ~IAchadosValidacao() = default;
    // Shows the findings as at the end of a run of its own (nothing: a run that did not
    // complete), before the window is shown, which then starts no run; in automatic
    // mode (FAutomatico) it offers "Continuar >>" after a completed run without errors
    // and "&Cancelar" otherwise.
    virtual void MostrarAchados(std::optional<TAchadosValidacao> achados) = 0;
};
