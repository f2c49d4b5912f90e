#pragma once
// The default trial balance of one operator and quarter: one row per account of the
// chart in force for the quarter's year, amounts 0, with the previous quarter's final
// balances carried into the opening and final balances. Reports its steps to its
// observers (the step text in VarText).
#include "framework/files/kv_patterns.h"

#include <QString>

class TCriaBalancetePadrao : public TSubject {
public:
    QString OperadoraID;
    // YYYYQQ without slash.
    QString Trimestre;
    // The operator's modality; read from its row of the quarter when left empty.
    QString ModalidadeID;

    // "9" (the whole chart) or "4" (accounts of up to four digits).
    QString DigitoBalancete() const { return m_digitoBalancete; }
    // Any other value raises and leaves the structure as it was.
    void SetDigitoBalancete(const QString &value);

    // A self-managed operator ("AUTOG") before 201001 may keep four digits.
    bool PermiteBalancete4Digitos() const;
    static QString ObterMsgBalancete4Digitos();
    // False only for quarter 01 of a year before 2014 and for 201901.
    bool PermiteCopiarSaldoAnterior() const;
    // The warning shown when no balance is carried.
    QString ObterMsgCopiarSaldoAnterior() const;

    // Deletes the quarter's trial balance and builds the default one, records its
    // origin and structure on the operator's row and carries the previous balances,
    // all in one transaction: a failure raises its message and leaves the stored
    // trial balance as it was.
    bool Criar();

    // Rows written between two progress notifications.
    static constexpr int LoteNotificacao = 200;

private:
    void criarContas();
    void copiarSaldoAnterior();
    QString m_digitoBalancete = QStringLiteral("9");
};
