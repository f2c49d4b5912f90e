#pragma once
// Bulk creation of the 13-digit product accounts (groups 311, 411, 412 and 413) of the
// current quarter from the digits the operator chose, which its options row keeps:
// for every 9-digit account of those groups and every combination of the chosen 9th,
// 10th, 11th and 12-13 digits, the 9-, 10-, 11- and 13-digit rows. Accounts the quarter
// already has are kept; the run is one transaction.
#include "framework/files/kv_patterns.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The choices, stored in the columns D9_0 … D1213_12 of the operator's options row.
struct TEscolhaContaProduto {
    QMap<QString, bool> Digito9;       // "0" … "9"
    QMap<QString, QString> Descricao9; // "0" … "9"
    QMap<QString, bool> Digito10;      // "1", "2"
    QMap<QString, bool> Digito11;      // "1", "3", "4"
    QMap<QString, bool> Digito12e13;   // "01" … "12"

    static QStringList Digitos9();
    static QStringList Digitos10();
    static QStringList Digitos11();
    static QStringList Digitos12e13();
    // All unchecked, no descriptions.
    static TEscolhaContaProduto Vazia();

    // The operator's first options row; when it has none, one is created for the
    // current operator and quarter.
    static TEscolhaContaProduto Carregar();
    void Salvar() const;

    // The findings, each line with its break, under "Foram identificados erros, por
    // favor corrija: "; empty when the choices may be used.
    QString Verificar() const;
};

class TCriaContaProduto : public TSubject {
public:
    explicit TCriaContaProduto(TEscolhaContaProduto escolha) : m_escolha(std::move(escolha)) {}
    // The number of source accounts (0: nothing to create). Raises EKVError and changes
    // nothing when the database refuses a statement.
    int Criar();
    // What the dialog runs on OK: the deleted accounts restored with their amounts, the
    // creation under a progress window, the balances recalculated when there were
    // source accounts, the choices saved and the end told to the user. False after an
    // error, which is shown.
    bool Executar();

private:
    TEscolhaContaProduto m_escolha;
};
