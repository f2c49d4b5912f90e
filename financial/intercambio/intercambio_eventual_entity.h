#pragma once
// The eventual intercâmbio of a quarter: balances receivable ("R") and payable ("P")
// per counterpart operator and due date, stored without ID, and the amounts still to
// be billed ("F"), one per kind of cover, numbered by ID.
#include "entities/quadros/intercambio_eventual_base_entity.h"
#include "framework/data/kv_data_query.h"
#include "framework/system/kv_system_currency.h"

#include <QDate>
#include <QString>

class TIntercambio_EventualDAL : public TIntercambio_EventualBaseDAL {
public:
    // All on the current operator and quarter.
    bool ExisteLancMesmaDTVencimentoEOperadora(const TIntercambio_EventualModel &model);
    // The balance of another row with the model's registration, due date and type (the
    // row being edited, given by its former due date, left out); 0 when there is none.
    TKVCurrency GetSaldoIntercambio(const TIntercambio_EventualModel &model, const QDate &vencimentoEditado = {});
    bool JaExisteLancamentoAFaturar(const QString &TipoCobertura);
    TKVCurrency GetTotalAFaturar(const QString &TipoCobertura);
    TKVCurrency GetTotalAReceber();

    // Writes a receivable or payable row: inserted, or the row of that former due date
    // rewritten (registration and type do not change while editing).
    void Gravar(const TIntercambio_EventualModel &model, bool inserindo, const QDate &vencimentoEditado = {});
    // Writes a row to be billed: a new one numbered max(ID) + 1 and dated now, or the
    // balance of the row of that ID. False when the row to edit is gone.
    bool GravarAFaturar(const QString &TipoCobertura, const TKVCurrency &saldo, int id);
    // The row of the current quarter with that type, registration and due date.
    void Excluir(const QString &Tipo, const QString &registroOperadora, const QDate &dataVencimento);

    // The current quarter's rows of that type, each with the counterpart's name (nome)
    // from the register, by name and due date.
    TKVQueryPtr Lista(const QString &Tipo);
    // The cover and balance of the row to be billed with that ID in the current quarter;
    // false (both untouched) when there is none.
    bool LerAFaturar(int id, QString &TipoCobertura, TKVCurrency &saldo);
};

class TIntercambio_EventualBLL : public TIntercambio_EventualBaseBLL {
public:
    // The row's rules; replaces the generated checks and adds to the list without
    // clearing it (each use takes a fresh object).
    bool IsValid(TIntercambio_EventualModel &model, bool isInserting) override;
    void GetDefaultValues(TIntercambio_EventualModel &model) override;

    // Set by the edit dialog: the row being edited, so that it is not its own duplicate.
    bool Editando = false;
    QDate VencimentoEditado;
};

using TIntercambio_Eventual =
    TKVEntityFacade<TIntercambio_EventualModel, TIntercambio_EventualDAL, TIntercambio_EventualBLL>;

namespace IntercambioEventual {

// The accounts the view names for each direction in the quarter.
QString ContasReceber(const QString &trimestre);
QString ContasPagar();
TKVCurrency Saldo(const TIntercambio_EventualModel &model);
// "Hospitalar" for "H", "Odontológico" for any other cover.
QString NomeCobertura(const QString &tipoCobertura);

// The key of a row that a validation finding carries: its type ("R", "P", "F"), the
// other operator's registration and the due date, joined by "|"; LerChave gives them
// back (an empty registration when the text is no such key).
QString ChaveLinha(const QString &tipo, const QString &registro, const QDate &vencimento);
struct TChaveLinha {
    QString Tipo, Registro;
    QDate Vencimento;
};
TChaveLinha LerChave(const QString &chave);

} // namespace IntercambioEventual
