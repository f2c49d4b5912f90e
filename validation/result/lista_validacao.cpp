/*
 * Empties a result table into a value the findings window can own.
 */
#include "validation/result/lista_validacao.h"

#include "validation/result/zq_tb_valida_erro.h"

#include <utility>

TAchadosValidacao TAchadosValidacao::Tomar(TZQTBValidaErro &Resultado)
{
    TAchadosValidacao achados;
    // Copied, so Resultado keeps reporting its counts afterwards.
    achados.Erros = Resultado.GetQtdErros();
    achados.Avisos = Resultado.GetQtdAvisos();
    achados.Linhas = std::move(Resultado.Dataset());
    Resultado.Dataset().Clear();
    achados.Linhas.First();
    return achados;
}
