#include "database/zq_tb_operadora_info.h"

TZQTBOperadoraInfo::TZQTBOperadoraInfo(TZQAppKey appKey)
{
    Q_UNUSED(appKey);
    // This product keeps its operators and quarters in table Operadora.
    FNomeTabela = QStringLiteral("Operadora");
    FCampoOperadoraID = QStringLiteral("id_operadora");
    FCampoCompetenciaID = QStringLiteral("id_trimestre");
    FCampoCNPJ = QStringLiteral("CPF_CNPJ");
    FCampoNome = QStringLiteral("Nome");
}
