#pragma once
// The market-risk account list (RISCO_MERCADO_CONTA): the accounts a market-risk line
// may use, each with its description and risk factor.
#include "framework/data/kv_data_query.h"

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
    // The statement is prepared once for the object's life.
    bool LoadByConta(TRiscoMercadoContaEntity &Entity);
    // The whole list ordered by account.
    QList<TRiscoMercadoContaEntity> Listar();
    // True while the list has no account (its file was not loaded).
    bool Vazia();

private:
    TKVQueryPtr m_porConta;
};

class TRiscoMercadoContaController {
public:
    bool LoadByConta(TRiscoMercadoContaEntity &Entity) { return m_dao.LoadByConta(Entity); }

private:
    TRiscoMercadoContaDAO m_dao;
};
