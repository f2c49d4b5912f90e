/*
 * Describes the columns of the Opcao table once and builds each TOpcaoModel on that description.
 * The columns hold file and folder settings, proxy and mail server access, groups of one-character
 * options with some longer texts, and display choices. This is data only: TOpcaoDAL reads, writes
 * and encrypts, and TOpcaoBLL adds a length rule for the passwords. Both reach columns by name, in
 * strings and in SQL, so a renamed row here must be renamed there as well.
 */
#include "entities/registration/opcao_base_entity.h"

using namespace Qt::StringLiterals;

// Description() is static, so it can be called here before the object itself is complete.
TOpcaoModel::TOpcaoModel() : TKVTableModel(Description()) {}

// The function-local static is created on the first call, so a model built during the start-up of
// another source file still finds it ready. Integer columns have size 0, since the size is a text
// length: ProxyPorta has size 0 and width 11. MostrarNomeAplicativo needs size 3 because TOpcaoDAL
// compares it with "Sim", while options such as UtilizarProxy hold one character.
const TKVTableDescription &TOpcaoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // The two passwords carry NoLengthCheck because the stored text is encrypted and its length
    // says nothing about the password typed. Their size of 50 still matters: TOpcaoBLL::IsValid
    // decrypts the value and measures it against that size, and uses the row label in its message.
    // OpcaoID is the only Key; operator and quarter are plain columns, so code that wants the
    // current row must filter on them itself. A column can also be used without a row here:
    // TOpcaoDAL reads and writes PastaImportaXML with its own SQL.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Opcao"_s, .ModelClass = u"TOpcaoModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name                           kind        flags          size  width  caption              row label
            {u"id_operadora"_s,               K::String,  {},               6,    12},
            {u"id_trimestre"_s,               K::String,  {},               6,    12},
            {u"nome_arquivo_balancete"_s,     K::String,  {},             100,   100},
            {u"pasta_xml_recibo"_s,           K::String,  {},             100,   100},
            {u"UtilizarProxy"_s,              K::String,  {},               1,    14, u"utilizar_proxy"_s, u"UtilizarProxy"_s},
            {u"ProxySenha"_s,                 K::String,  NoLengthCheck,   50,    50, u"senha_proxy"_s,    u"ProxySenha"_s},
            {u"ProxyServidor"_s,              K::String,  {},              50,    50, u"endereco_proxy"_s, u"ProxyServidor"_s},
            {u"ProxyPorta"_s,                 K::Integer, {},               0,    11, u"porta_proxy"_s,    u"ProxyPorta"_s},
            {u"ProxyUsuario"_s,               K::String,  {},              50,    50, u"usuario_proxy"_s,  u"ProxyUsuario"_s},
            {u"enviar_xml_sem_validar"_s,     K::String,  {},               1,    22},
            {u"importar_sem_validar_sinal"_s, K::String,  {},               1,    26},
            {u"D9_0"_s,                       K::String,  {},               1,     4},
            {u"D9_1"_s,                       K::String,  {},               1,     4},
            {u"D9_2"_s,                       K::String,  {},               1,     4},
            {u"D9_3"_s,                       K::String,  {},               1,     4},
            {u"D9_4"_s,                       K::String,  {},               1,     4},
            {u"D9_5"_s,                       K::String,  {},               1,     4},
            {u"D9_6"_s,                       K::String,  {},               1,     4},
            {u"D9_7"_s,                       K::String,  {},               1,     4},
            {u"D9_8"_s,                       K::String,  {},               1,     4},
            {u"D9_9"_s,                       K::String,  {},               1,     4},
            {u"D9_DESC0"_s,                   K::String,  {},             100,   100},
            {u"D9_DESC1"_s,                   K::String,  {},             100,   100},
            {u"D9_DESC2"_s,                   K::String,  {},             100,   100},
            {u"D9_DESC3"_s,                   K::String,  {},             100,   100},
            {u"D9_DESC4"_s,                   K::String,  {},             100,   100},
            {u"D9_DESC5"_s,                   K::String,  {},             100,   100},
            {u"D9_DESC6"_s,                   K::String,  {},             100,   100},
            {u"D9_DESC7"_s,                   K::String,  {},             100,   100},
            {u"D9_DESC8"_s,                   K::String,  {},             100,   100},
            {u"D9_DESC9"_s,                   K::String,  {},             100,   100},
            {u"D10_1"_s,                      K::String,  {},               1,     5},
            {u"D10_2"_s,                      K::String,  {},               1,     5},
            {u"D11_1"_s,                      K::String,  {},               1,     5},
            {u"D11_3"_s,                      K::String,  {},               1,     5},
            {u"D11_4"_s,                      K::String,  {},               1,     5},
            {u"D1213_01"_s,                   K::String,  {},               1,     8},
            {u"D1213_02"_s,                   K::String,  {},               1,     8},
            {u"D1213_03"_s,                   K::String,  {},               1,     8},
            {u"D1213_04"_s,                   K::String,  {},               1,     8},
            {u"D1213_05"_s,                   K::String,  {},               1,     8},
            {u"D1213_06"_s,                   K::String,  {},               1,     8},
            {u"D1213_07"_s,                   K::String,  {},               1,     8},
            {u"D1213_08"_s,                   K::String,  {},               1,     8},
            {u"D1213_09"_s,                   K::String,  {},               1,     8},
            {u"D1213_10"_s,                   K::String,  {},               1,     8},
            {u"D1213_11"_s,                   K::String,  {},               1,     8},
            {u"D1213_12"_s,                   K::String,  {},               1,     8},
            {u"D1213_13"_s,                   K::String,  {},               1,     8},
            {u"MostrarNomeAplicativo"_s,      K::String,  {},               3,    21},
            {u"RN322_7oDig"_s,                K::String,  {},               1,    11},
            {u"GeraTAGPESL"_s,                K::String,  {},               1,    11},
            {u"GeraTAGCobertura"_s,           K::String,  {},               1,    16},
            {u"OpcaoMunicipio"_s,             K::String,  {},               1,    14},
            {u"MunicipioID"_s,                K::Integer, {},               0,    11},
            {u"OpcaoID"_s,                    K::Integer, Key,              0,    10},
            {u"Tema"_s,                       K::String,  {},              20,    20},
            {u"HabilitarSMTP"_s,              K::String,  {},               1,    13},
            {u"SMTPServidor"_s,               K::String,  {},             255,   255},
            {u"SMTPPorta"_s,                  K::Integer, {},               0,    10},
            {u"SMTPUsuario"_s,                K::String,  {},              50,    50},
            {u"SMTPSenha"_s,                  K::String,  NoLengthCheck,   50,    50},
            {u"SMTPTipoConexao"_s,            K::String,  {},               3,    10, u"ConexaoSSL"_s,     u"SMTPTipoConexao"_s},
            {u"SMTPNome"_s,                   K::String,  {},              60,    60},
            {u"SMTPEmail"_s,                  K::String,  {},             255,   255},
            {u"ValidouBalancete"_s,           K::String,  {},               1,    16},
            {u"TipoRelBalancete"_s,           K::String,  {},               1,    16},
            {u"CalcMovPESLAuto"_s,            K::String,  {},               1,    15},
            {u"BalanceteZeroEsq"_s,           K::String,  Unlisted},
            // clang-format on
        });
    // The static lives until the program ends, so the reference outlasts the models built on it.
    return d;
}
