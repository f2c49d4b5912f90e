#include "database/zq_tb_operadora_info.h"

TZQTBOperadoraInfo::TZQTBOperadoraInfo(TZQAppKey appKey)
{
    Q_UNUSED(appKey);
    // This product keeps its operators and quarters in table Operadora.
    FNomeTabela = QStringLiteral("Operadora");
    m_campoOperadoraID = QStringLiteral("id_operadora");
    m_campoCompetenciaID = QStringLiteral("id_trimestre");
    m_campoCNPJ = QStringLiteral("CPF_CNPJ");
    m_campoNome = QStringLiteral("Nome");
}
