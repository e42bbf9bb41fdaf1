#version 110
// Fixed-function lighting with light 0 and the current material, evaluated per pixel, then
// modulated by the texture on unit 0. Everything comes from OpenGL's built-in state, so objects
// look as they would without the program, only with smooth highlights.

varying vec3 eyePosition;
varying vec3 eyeNormal;

uniform sampler2D surface;  // never set by the game: samplers start on texture unit 0

void main()
{
    vec3 normal = normalize(eyeNormal);

    vec4 lightPosition = gl_LightSource[0].position;
    vec3 toLight;
    float attenuation = 1.0;
    if (lightPosition.w == 0.0) {
        toLight = normalize(lightPosition.xyz);
    } else {
        vec3 offset = lightPosition.xyz / lightPosition.w - eyePosition;
        float dist = length(offset);
        toLight = offset / dist;
        attenuation = 1.0 / (gl_LightSource[0].constantAttenuation + gl_LightSource[0].linearAttenuation * dist +
                             gl_LightSource[0].quadraticAttenuation * dist * dist);
        if (gl_LightSource[0].spotCutoff <= 90.0) {
            float spot = dot(-toLight, normalize(gl_LightSource[0].spotDirection));
            attenuation *= spot < gl_LightSource[0].spotCosCutoff ? 0.0 : pow(spot, gl_LightSource[0].spotExponent);
        }
    }

    float diffuse = max(dot(normal, toLight), 0.0);
    // The scene colour holds the emission and the light model's ambient (where a freeze tint lives).
    vec4 colour = gl_FrontLightModelProduct.sceneColor +
                  attenuation * (gl_FrontLightProduct[0].ambient + diffuse * gl_FrontLightProduct[0].diffuse);
    if (diffuse > 0.0) {
        // Infinite viewer, as fixed-function lighting assumes by default.
        vec3 halfway = normalize(toLight + vec3(0.0, 0.0, 1.0));
        float facing = max(dot(normal, halfway), 0.0);
        float highlight = gl_FrontMaterial.shininess > 0.0 ? pow(facing, gl_FrontMaterial.shininess) : 1.0;
        colour += attenuation * highlight * gl_FrontLightProduct[0].specular;
    }
    colour = clamp(colour, 0.0, 1.0);
    // Alpha is the material's own: light 0's diffuse alpha is not a transparency.
    colour.a = gl_FrontMaterial.diffuse.a;

    gl_FragColor = colour * texture2D(surface, gl_TexCoord[0].st);
}
