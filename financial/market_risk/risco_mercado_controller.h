#pragma once
// The market-risk lines as the windows reach them: each call through a data-access
// object of its own.
#include "financial/market_risk/risco_mercado_dao.h"

class TRiscoMercadoController {
public:
    void Delete(qint64 RiscoMercadoId) { TRiscoMercadoDAO().Delete(RiscoMercadoId); }
    std::unique_ptr<TRiscoMercadoEntity> Find(qint64 RiscoMercadoId) { return TRiscoMercadoDAO().Find(RiscoMercadoId); }
    std::unique_ptr<TRiscoMercadoEntity> LoadByContaContabil(const TRiscoMercadoEntity &Entity)
    {
        return TRiscoMercadoDAO().LoadByContaContabil(Entity);
    }
};
