#pragma once
// The market-risk account list (RISCO_MERCADO_CONTA): the accounts a market-risk line
// may use, each with its description and risk factor.
#include <QList>
#include <QString>

class TRiscoMercadoContaEntity {
public:
    QString Conta;
    QString Descricao;
    // DECIMAL(8,6) as the database writes it ("0.001600").
    QString Percentual;
};

class TRiscoMercadoContaDAO {
public:
    // Fills the entity from the account of its Conta; false when the list lacks it. An
    // account kept without a description while the list was missing is not the list's.
    bool LoadByConta(TRiscoMercadoContaEntity &Entity);
    // The whole list ordered by account.
    QList<TRiscoMercadoContaEntity> Listar();
    // True while the list has no account (its file was not loaded).
    bool Vazia();
};

class TRiscoMercadoContaController {
public:
    bool LoadByConta(TRiscoMercadoContaEntity &Entity) { return TRiscoMercadoContaDAO().LoadByConta(Entity); }
};
