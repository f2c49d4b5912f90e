#pragma once
// The sections of the financial filing from 2016 with logic of their own (several
// readings, rows skipped or repeated, computed entries), beside the trial balance
// (quadro_balancete.h) and the sections that are one walk (quadro_tabela.h). Each writes
// its block at the cursor, or its entries into the block the caller has opened.
#include "framework/data/kv_data_query.h"

#include <QString>

namespace GerarXmlQuadro {

class TEscrita;

// ---- account sections ----
// The entries of "fluxoCaixa" and "lucrosPrejuizos", which the caller has opened.
void FluxoCaixa(TEscrita &escrita);
void LucroPrejuizo(TEscrita &escrita);
// "idadeSaldo": the liabilities, then the assets.
void IdadeSaldo(TEscrita &escrita);

// ---- guarantee assets, coverage, contracts, eventual intercâmbio ----
// The entries of "ativoGarantidor", which the caller has opened: the real estate, and
// before 2018 the investments (an investment without a date stops the generation).
void AtivoVinculado(TEscrita &escrita);
// "coberturaAssistencial": an entry per column of a row that is not zero.
void CoberturaAssistencial(TEscrita &escrita);
// "agrupamentoContratos": the membership plans' entries, then the business plans'.
void AgrupamentoContrato(TEscrita &escrita);
// The entries of "intercambioEventual", which the caller has opened, of its three kinds.
void IntercambioEventual(TEscrita &escrita);

// ---- considerations and the common funds ----
// "contraprestacaoReceber": the months of the movement, each with its provisions and
// its considerations.
void ContraprestacaoReceber(TEscrita &escrita);
// "contraprestacaoRepassar": the three months of the quarter.
void ContraprestacaoRepassar(TEscrita &escrita);
// "contraprestacoesPecuniarias": the individual plans' entries, then the collective ones'.
void ContraprestacaoPecuniaria(TEscrita &escrita);
// "fundosComuns", an empty leaf when the quarter has none.
void FundosComuns(TEscrita &escrita);

// ---- claims provision (PESL) and co-responsibility ----
// "saldoProvEventosSinistrosLiq" from the segregation, with its large-operator mark.
void SegregacaoPESL(TEscrita &escrita);
// "saldoProvEventosSinistrosLiq" from the balance, three entries a row.
void SaldoPESL(TEscrita &escrita);
// "movProvEventosSinistrosLiq" (2016) or "eventosIndenizaveis", under the root.
void MovimentacaoPESL(TEscrita &escrita);
// "corresponsabilidadeCedida", under the root; a quadro without months stops the generation.
void CorresponsabilidadeCedida(TEscrita &escrita);
// "contraprestacaoEventoCorresp2018", with the totals booked.
void ContrapEventos2018(TEscrita &escrita);

// ---- CRC, default rate, IN 20 ----
// "creditosDebitosCRC" and "fundosInvestimentosCRC"; nothing without rows.
void CreditosDebitosCRC(TEscrita &escrita);
void FundosInvestimentosCRC(TEscrita &escrita);
// "inadimplenciaADMBN", its one entry "0" and 0.0 without a row.
void InadimplenciaAdmbn(TEscrita &escrita);
// "contaCorrenteCooperado" and "tributoPassivo" of a cooperative whose trial balance has
// the account 1319; nothing otherwise.
void IN20(TEscrita &escrita);

// The quarter's row of the claims provision segregation, stored with zeros first when
// the quarter has none (the filing always carries it); leitura and inclusao name the
// reading and the storing in their error messages. The writer before 2016 reads it too.
TKVQueryPtr
LerSegregacaoPESL(const QString &operadora, const QString &trimestre, const QString &leitura, const QString &inclusao);

} // namespace GerarXmlQuadro
