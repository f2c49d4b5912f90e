#pragma once
// The registration of quarter 202301 of operator 123456 complete for the registration
// validation: the operator's addresses, a region, the ombudsman as technical officer,
// the three kinds of responsible persons, a shareholder, a controlled company and a
// branch. The operator's row must exist.
#include "tests/support/test_database.h"

#include <QString>

namespace diops::test {

inline void SemearCadastroCompleto(const TestDatabase &db)
{
    using namespace Qt::StringLiterals;
    const QString q = u"'123456', '202301'"_s;
    db.exec({u"update operadora set endereco = 'Rua Um', bairro = 'Centro', endereco_correspondencia = 'Rua Um'"_s,
             u"insert into operadora_municipio (id_operadora, id_trimestre, id_uf, id_municipio) values ("_s + q +
                 u", 'SP', 355030)"_s,
             u"insert into administrador (administradorid, id_operadora, id_trimestre, cpf_cnpj, nome, id_cargo,"
             u" responsavel_tecnico, tipo, registro) values (1, "_s +
                 q + u", '52998224725', 'Ana Souza', 147, 'Sim', 'M-Médico', 'CRM-123/SP')"_s,
             u"insert into responsavel (id_operadora, id_trimestre, cpf_cnpj, tipo, nome) values ("_s + q +
                 u", '11144477735', 'C-Contabilidade', 'Bruno Lima')"_s,
             u"insert into responsavel (id_operadora, id_trimestre, cpf_cnpj, tipo, nome) values ("_s + q +
                 u", '11144477735', 'T-Atuária', 'Bruno Lima')"_s,
             u"insert into responsavel (id_operadora, id_trimestre, cpf_cnpj, tipo, nome) values ("_s + q +
                 u", '11222333000181', 'U-Auditoria', 'Auditores Ltda')"_s,
             u"insert into acionista_total (id_operadora, id_trimestre, pulverizado, quotas_total) values ("_s + q +
                 u", 'Não', 100)"_s,
             u"insert into acionista (id_operadora, id_trimestre, cpf_cnpj, tipo_pessoa, nome, quantidade) values ("_s +
                 q + u", '52998224725', 'Física', 'Ana Souza', 100)"_s,
             u"insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ("_s + q +
                 u", '11222333000181', 'Hospital São José Ltda.')"_s,
             u"insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome, tipo) values ("_s + q +
                 u", '11222333000262', 'Filial Sul', 'Filial')"_s});
}

} // namespace diops::test
