#pragma once
// Handing the findings of a run to the window that lists them. The window takes the
// rows over from the result table (TAchadosValidacao) and keeps them until its next
// run or its end. A caller that fills a result table of its own (the PESL movement
// view) opens the validation window by name and gives it the table through
// IListaValidacao, so that it needs nothing of the window's library; the send of a
// filing, which runs the validation below its window, shows it the findings and learns
// the user's choice through IAchadosValidacao alone.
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
    // Shows the findings modally as at the end of an automatic run of its own (nothing:
    // a run that did not complete), starting no run: "Continuar >>" after a completed
    // run without errors, "&Cancelar" always. True only when the user chose
    // "Continuar >>"; closing the window any other way (Cancelar, Esc, the close box)
    // gives false, which stops the send.
    virtual bool MostrarAchados(std::optional<TAchadosValidacao> achados) = 0;
};
