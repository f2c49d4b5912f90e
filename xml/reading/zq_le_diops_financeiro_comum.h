#pragma once
// What the readers of filed financial XML of both layouts share: the list type, the
// records (or the parts of records) whose fields both layouts name alike, and the walk
// that finds the prefix and the quarter, which differs only by the layout's names.
#include "xml/reading/kv_xml_properties.h"
#include "xml/reading/kv_xml_reader_base.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace ZQLeDIOPSFinanceiroComum {

template <class T>
using TLista = std::vector<std::unique_ptr<T>>;

enum class TTipoSinistro { ProvEventoSinistrosLiq30, ProvEventoSinistrosLiq60 };

// The shared records below publish the table of their own fields in PropriedadesComuns;
// each layout's record adds the fields it names its own way.

// A trial-balance line but its opening balance, which each layout names its own way.
class TBalanceteValores : public TKVPublicado {
public:
    QString Conta;
    TKVCurrency Debitos, Creditos, SaldoFinal;
    // From 2016 written only for the operator's own sub-accounts, which no chart holds.
    QString Descricao;
    // The line of the file where the entry stands; set by the reader, not mapped.
    int Linha = 0;
    QList<TKVPropriedade> PropriedadesComuns();
};

// Raises EKVError when the entry just mapped from no is no trial-balance line (an
// empty element, an entry without an account): such an entry is refused with its
// line in the file (linhaDoArquivo, 0 when unknown), never stored as an account
// without a code. Sets the entry's Linha.
void ConferirLinhaBalancete(TBalanceteValores &linha, const TKVXMLNode &no, int linhaDoArquivo);

// A bound investment asset: the fields both layouts name alike.
class TAtivoInvestimentoValores : public TKVPublicado {
public:
    QString Custodia, Codigo;
    TDateTime DataEmissao = 0, DataVencimento = 0;
    TKVCurrency PrecoUnitario, ValorContabil;
    double Quantidade = 0;
    QList<TKVPropriedade> PropriedadesComuns();
};

// The aged liabilities of one band but the band, which each layout names its own way.
class TIdadeSaldoPassivoValores : public TKVPublicado {
public:
    QString Eventos, Comercial, DebOper, OutrosDebOper, DepBenConSegRec, PrestServAS, DepAquisCarre, OutrosDebPagar;
    TKVCurrency EventosSUS, titulosencargos;
    QList<TKVPropriedade> PropriedadesComuns();
};

// The aged receivables of one band that both layouts name alike.
class TIdadeSaldoAtivoValores : public TKVPublicado {
public:
    TKVCurrency individualPre, individualPos, coletivoPre, coletivoPos, credOper, outrosCredComPlano,
        outrosCredSemPlano;
    QList<TKVPropriedade> PropriedadesComuns();
};

// A tax account of the IN 20: the fields both layouts name alike.
class TIN20Valores : public TKVPublicado {
public:
    QString Codigo, PeriodoCompetencia;
    TKVCurrency ValorAtualMone;
    QList<TKVPropriedade> PropriedadesComuns();
};

// A cooperative's current-account entry but its competence date, which each layout
// names its own way.
class TLancContaCorrenteCooperadoValores : public TKVPublicado {
public:
    QString tipoImposto, nomeImposto;
    TDateTime dataAdesaoRefis = 0;
    int qtdeParcelas = 0, qtdeParcelasDevidas = 0, qtdeParcelasPagas = 0;
    TKVCurrency valorTotalFinanciado, valorTotalPago, valorSaldoTrim, ValorPagoTrim, ValorAtualMone,
        valorSaldoFinalTrim;
    QList<TKVPropriedade> PropriedadesComuns();
};

// An account and its amount: cash flow, profit and loss, solvency entries.
class TContaValor : public TKVPublicado {
public:
    QString Conta;
    TKVCurrency Valor;
    QList<TKVPropriedade> Propriedades() override;
};

template <class TImovel, class TInvestimento>
class TAtivoVinculadoDe {
public:
    TLista<TImovel> ListAtivoImobiliario;
    TLista<TInvestimento> ListAtivoInvestimento;
};

} // namespace ZQLeDIOPSFinanceiroComum

// The part of the walk both layouts take alike. The layout gives the name of its
// identification element and the prefixes it may be written with, in the order tried.
class TZQLeDIOPSFinanceiroBase : public TKVXMLReaderBase {
public:
    virtual ~TZQLeDIOPSFinanceiroBase() = default;

    // Loads the file (the safe loading of every filed-XML reader) and sets the prefix.
    void AbrirArquivo(const QString &NomeArquivo);
    // The first prefix under which the identification element stands; none otherwise.
    QString GetPrefixo();
    virtual void LerIdentificador() = 0;
    QString GetCompetencia();

    QString Competencia;

protected:
    // raiz: the layout's root element without prefix.
    TZQLeDIOPSFinanceiroBase(TKVVarianteMapeamento variante,
                             QString raiz,
                             QString elementoIdentificacao,
                             QStringList prefixos)
        : TKVXMLReaderBase(variante, std::move(raiz)), m_elementoIdentificacao(std::move(elementoIdentificacao)),
          m_prefixos(std::move(prefixos))
    {
    }
    // Reads the identification of the tree under the prefix into the reader's fields;
    // raises what it finds wrong (the element missing, a filing of another kind).
    virtual void identificarEm(const TKVXMLNode *raiz, const QString &prefixo) = 0;
    // For a file of another kind (only its head loaded): raises what its identification
    // says, or that it is not a financial filing of this layout.
    void recusarOutroTipo();
    // The first of the layout's prefixes under which the identification element stands
    // in the tree; none otherwise.
    QString prefixoEm(const TKVXMLNode &raiz) const;

    // Sections read one after the other into one list, each setting its kind into
    // every object it gives.
    template <class T, class Tipo>
    void cadaSecaoDoTipo(std::initializer_list<std::pair<QString, Tipo>> secoes,
                         ZQLeDIOPSFinanceiroComum::TLista<T> &lista,
                         Tipo T::*campo) const
    {
        for (const auto &[nome, tipo] : secoes) {
            const size_t antes = lista.size();
            cadaFilho(secao(nome), lista);
            for (size_t i = antes; i < lista.size(); ++i)
                (*lista[i]).*campo = tipo;
        }
    }

private:
    QString m_elementoIdentificacao;
    QStringList m_prefixos;
};
