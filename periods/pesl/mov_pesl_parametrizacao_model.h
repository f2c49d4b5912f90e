#pragma once
// The PESL validation settings of the current operator as the checks of the movement
// against the trial balance use them (a plain object of unit MovimentacaoPESL).
#include <QString>

class TMovPESLParametrizacaoModel {
public:
    // "MH", "OD" or "AM" (every coverage).
    QString Cobertura;
    // "PRE", "POS" or blank (both).
    QString Modalidade;
    bool OutrasRecCop = false;
    bool ResarcimentoSUS = false;
    bool OutrasFormaPagamento = false;
    // TMovPESLValidacaoDAL::GetPlano.
    int Plano = 0;

    // Reads the current operator's MovPESLValidacao row (application variable
    // id_operadora); without a row the texts are empty and the flags false. Plano is
    // always set.
    void CarregarDados();
};
