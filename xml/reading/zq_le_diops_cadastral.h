#pragma once
// Reads a filed registration XML (today's layout and the older ones, with or
// without the "ans:" prefix) into the objects the registration saver takes. Writes
// nothing; the only database read is the municipality table for whole states.
#include "framework/system/kv_system_date.h"
#include "xml/reading/kv_xml_properties.h"
#include "xml/reading/kv_xml_reader_base.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TKVXMLNode;

namespace ZQLeDIOPSCadastral {

template <class T>
using TLista = std::vector<std::unique_ptr<T>>;

class TIdentificador : public TKVPublicado {
public:
    QString RegistroANS, RazaoSocial, CNPJ, Periodo, Transacao;
    QList<TKVPropriedade> Propriedades() override;
};

class Tendereco : public TKVPublicado {
public:
    QString Logradouro, NumLogradouro, Complemento, Bairro, MunicipioIBGE, SiglaUF, CEP;
    QList<TKVPropriedade> Propriedades() override;
};

class TEnderecoCorresp : public Tendereco {};

class TTelefone : public TKVPublicado {
public:
    QString CodigoDDI, CodigoDDD, NumeroTel, Ramal;
    QString Tipo; // "T-Telefone" or "F-Fax", by the element
    QList<TKVPropriedade> Propriedades() override;
};

class TMunicipio : public TKVPublicado {
public:
    QString SiglaUF;
    QStringList ListMunicipio;
    QList<TKVPropriedade> Propriedades() override;
};

class TEnquadramento : public TKVPublicado {
public:
    QString Segmentacao;
    TLista<TMunicipio> ListMunicipios;
    QList<TKVPropriedade> Propriedades() override;
};

class TOperadora : public TKVPublicado {
public:
    QString RazaoSocial, EMail, NomeFantasia;
    std::unique_ptr<Tendereco> Endereco = std::make_unique<Tendereco>();
    TLista<TTelefone> Telefone;
    std::unique_ptr<TEnderecoCorresp> EnderecoCorresp = std::make_unique<TEnderecoCorresp>();
    std::unique_ptr<TEnquadramento> Enquadramento = std::make_unique<TEnquadramento>();
    QList<TKVPropriedade> Propriedades() override;
};

class TRespTecnico : public TKVPublicado {
public:
    QString CPF, TipoConsRegional, NumConsRegional;
    QList<TKVPropriedade> Propriedades() override;
};

class TAdministrador : public TKVPublicado {
public:
    QString CPF, Nome, NomeMae;
    int CargoFuncao = 0;
    TDateTime DataIniMandato = 0, DataFimMandato = 0;
    int AdministradorID = 0;
    QList<TKVPropriedade> Propriedades() override;
};

class TAdministradores : public TKVPublicado {
public:
    TLista<TAdministrador> Administrador;
    TLista<TRespTecnico> RespTecnico;
    QList<TKVPropriedade> Propriedades() override;
};

class TIdentifacaoResposavel : public TKVPublicado {
public:
    QString CNPJ, CPF;
    QList<TKVPropriedade> Propriedades() override;
};

enum class TTipoResponsavel { Contabilidade, Atuaria, Auditoria };

class TResponsavel : public TKVPublicado {
public:
    std::unique_ptr<TIdentifacaoResposavel> IdentifResp = std::make_unique<TIdentifacaoResposavel>();
    QString Nome, NumRegistro;
    TTipoResponsavel Tipo = TTipoResponsavel::Contabilidade;
    QList<TKVPropriedade> Propriedades() override;
};

class TRepresentanteANS : public TKVPublicado {
public:
    QString CPF, Nome, EMail;
    QList<TKVPropriedade> Propriedades() override;
};

class TRepresentanteRN117 : public TKVPublicado {
public:
    QString CPF, Nome;
    std::unique_ptr<Tendereco> EnderecoRepresentante = std::make_unique<Tendereco>();
    TLista<TTelefone> Telefone;
    QString EMail, NumeroRG;
    TDateTime DataExpedicao = 0;
    QString OrgaoExpedidor;
    TDateTime DataValidade = 0;
    QString Pais;
    int Cargo = 0;
    QList<TKVPropriedade> Propriedades() override;
};

// Either may be absent after reading: the saver writes only what the file holds.
class TRepresentante {
public:
    std::unique_ptr<TRepresentanteANS> RepresentanteANS = std::make_unique<TRepresentanteANS>();
    std::unique_ptr<TRepresentanteRN117> RepresentanteRN117 = std::make_unique<TRepresentanteRN117>();
};

class TControlada : public TKVPublicado {
public:
    QString CNPJ, RazaoSocial, TipoVinculo, ClassificacaoEmpresa;
    qint64 QtdeAcoesQuotas = 0, TotalAcoesQuotas = 0;
    QList<TKVPropriedade> Propriedades() override;
};

class TDependente : public TKVPublicado {
public:
    QString Tipo, RazaoSocial, CNPJ;
    std::unique_ptr<Tendereco> EnderecoDependente = std::make_unique<Tendereco>();
    TLista<TTelefone> Telefone;
    QString EMail;
    QList<TKVPropriedade> Propriedades() override;
};

class TAcionistaPessoaFisica : public TKVPublicado {
public:
    QString Nome, CPF;
    double QtdAcoesQuotas = 0;
    QList<TKVPropriedade> Propriedades() override;
};

class TAcionistaPessoaJuridica : public TKVPublicado {
public:
    QString RazaoSocial, CNPJ;
    double QtdAcoesQuotas = 0;
    QList<TKVPropriedade> Propriedades() override;
};

class TAcionista : public TKVPublicado {
public:
    QString TotalmentePulverizado;
    double TotalAcoesQuotas = 0;
    TLista<TAcionistaPessoaFisica> PessoaFisica;
    TLista<TAcionistaPessoaJuridica> PessoaJuridica;
    QList<TKVPropriedade> Propriedades() override;
};

} // namespace ZQLeDIOPSCadastral

class TZQLeDIOPSCadastral : public TKVXMLReaderBase {
public:
    TZQLeDIOPSCadastral();
    ~TZQLeDIOPSCadastral();

    // Loads the file; any failure raises "Erro. Não foi possível abrir o arquivo do
    // caminho especificado." with the file name and the error met.
    void AbrirArquivo(const QString &NomeArquivo);
    QString GetPrefixo() const;
    // True when a document is loaded; otherwise raises "Erro. O arquivo não está aberto".
    bool ArquivoAberto() const;

    void LerIdentificador();
    bool IsValidXMLCadastral();
    // The modality code ("ODGRP", "MEGRP", "SGSAU", …) or empty.
    QString LerModalidade() const;
    bool LerOperadora();
    bool LerAdministradores();
    bool LerResponsavel();
    bool LerRepresentante();
    bool LerAcionista();
    bool LerControlada();
    bool LerDependente();

    void ConvertNodeToClass(TKVPublicado &publicado, const TKVXMLNode *Node) const;
    static double GetValueDouble(const QString &Value);

    ZQLeDIOPSCadastral::TIdentificador Identificador;
    ZQLeDIOPSCadastral::TOperadora ListOperadora;
    ZQLeDIOPSCadastral::TAdministradores ListAdministradores;
    ZQLeDIOPSCadastral::TLista<ZQLeDIOPSCadastral::TResponsavel> ListResponsavel;
    ZQLeDIOPSCadastral::TRepresentante ListRepresentante;
    ZQLeDIOPSCadastral::TLista<ZQLeDIOPSCadastral::TControlada> ListControlada;
    ZQLeDIOPSCadastral::TLista<ZQLeDIOPSCadastral::TDependente> ListDependete;
    std::unique_ptr<ZQLeDIOPSCadastral::TAcionista> ListAcionista = std::make_unique<ZQLeDIOPSCadastral::TAcionista>();

private:
    // Maps the identification element (nullptr: missing) and refuses what is no registration filing.
    void identificar(const TKVXMLNode *no);
    QString naoCadastral() const;
    // The action that appends a telephone of the given kind ("T-Telefone", "F-Fax").
    TAcaoFilho telefone(TLista<ZQLeDIOPSCadastral::TTelefone> &lista, const QString &tipo) const;
    QStringList municipiosDoEstado(const QString &uf) const;
};
